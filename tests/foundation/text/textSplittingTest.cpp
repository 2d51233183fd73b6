/*
 * Checks the splitter that cuts a text into alternating runs inside and outside a character class,
 * keeping the separators as runs of their own, and the helpers that recognise identifiers. split()
 * takes ownership of the returned array and copies the runs out, so the tables compare plain
 * vectors.
 */
#include "foundation/text/textSplitting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/identifiers.h"

namespace {
using Runs = std::vector<std::string>;

Runs split(const char* s, int mode) {
  std::unique_ptr<HPtrArray<char>> runs(splitByClass(s, mode));
  EXPECT_TRUE(runs->isOwning());
  Runs out;
  for (int i = 0; i < runs->count(); ++i) out.emplace_back(runs->at(i));
  return out;
}
}  // namespace

TEST(TextSplitting, RunsInsideAndOutsideTheClass) {
  struct Case {
    const char* s;
    int mode;
    Runs expected;
  };
  // A digit that opens the text lies outside the identifier class, so "1ab" splits into "1" and
  // "ab", while "1b" after a blank stays whole. An empty text gives one empty run, a null one
  // gives none.
  const Case cases[] = {
      {"a 1b", kClassIdentifier, {"a", " ", "1b"}},
      {"a 1b", kClassNonSpace, {"a", " ", "1b"}},
      {"1ab+c2", kClassIdentifier, {"1", "ab", "+", "c2"}},
      {"x=1, y", kClassNonSpace, {"x=1,", " ", "y"}},
      {"  lead", kClassNonSpace, {"  ", "lead"}},
      {"\xC0\xC1z", kClassIdentifier, {"\xC0\xC1", "z"}},
      {"", kClassIdentifier, {""}},
      {nullptr, kClassNonSpace, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.s, c.mode), c.expected) << (c.s ? c.s : "(null)") << " " << c.mode;
}

TEST(Identifiers, TestAndCut) {
  EXPECT_TRUE(isIdentifier("_a9"));
  EXPECT_TRUE(isIdentifier("Z"));
  EXPECT_FALSE(isIdentifier("9a"));
  EXPECT_FALSE(isIdentifier("a-b"));
  EXPECT_FALSE(isIdentifier(""));
  EXPECT_FALSE(isIdentifier(nullptr));

  std::unique_ptr<char[]> cut(identifierAt("x1-y"));
  ASSERT_NE(cut, nullptr);
  EXPECT_STREQ(cut.get(), "x1");
  cut.reset(identifierAt("_"));
  EXPECT_STREQ(cut.get(), "_");
  EXPECT_EQ(identifierAt("1x"), nullptr);
  EXPECT_EQ(identifierAt(""), nullptr);
  EXPECT_EQ(identifierAt(nullptr), nullptr);
}
