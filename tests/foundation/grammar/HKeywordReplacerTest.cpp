/*
 * Checks that names stored in a list are replaced by their values wherever they occur in a text,
 * even inside a longer word, while the rest stays as it is, blanks included. Matching is
 * case-sensitive, and the longest name that fits completely wins.
 */
#include "foundation/grammar/HKeywordReplacer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/containers/HNamedStringList.h"

namespace {

// The lists here are created as owning, so they are handed heap copies and not literals.
char* heapText(const char* text) {
  char* copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  return copy;
}

}  // namespace

TEST(HKeywordReplacer, ReplacesNamesWhereverTheyStart) {
  HNamedStringList values(HNamedListBase::kOwning, 10, 10);
  values.set("$PROGRAMDIR", heapText("C:\\Prog"), 0);
  values.set("$DATA", heapText("D:\\Данные"), 0);
  HKeywordReplacer replacer(values);
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"$PROGRAMDIR\\bin", "C:\\Prog\\bin"},
      {"$programdir\\bin", "$programdir\\bin"},
      {"x$PROGRAMDIRy", "xC:\\Progy"},
      {"\"$PROGRAMDIR\\a.exe\" -d $DATA", "\"C:\\Prog\\a.exe\" -d D:\\Данные"},
      {"no names here\t at all\n  ", "no names here\t at all\n  "},
      {"$PROGRAM", "$PROGRAM"},
      {"Путь $DATA", "Путь D:\\Данные"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(replacer.replace(c.input).text(), c.expected) << c.input;
}

TEST(HKeywordReplacer, EmptyListLeavesTextAlone) {
  HNamedStringList values(HNamedListBase::kOwning, 10, 10);
  HKeywordReplacer replacer(values);
  EXPECT_STREQ(replacer.replace("$PROGRAMDIR x").text(), "$PROGRAMDIR x");
}

TEST(HKeywordReplacer, ShorterNameWhereTheLongerOneBreaksOff) {
  HNamedStringList values(HNamedListBase::kOwning, 10, 10);
  values.set("$A", heapText("1"), 0);
  values.set("$ABC", heapText("3"), 0);
  HKeywordReplacer replacer(values);
  struct Case {
    const char* input;
    const char* expected;
  };
  // "$AB" starts like $ABC but breaks off, so the complete $A is replaced and the B stays: "1B".
  // In "$$A" the first $ starts no name and is kept, giving "$1".
  const Case cases[] = {{"$AB", "1B"}, {"$ABC", "3"}, {"$A", "1"}, {"$ABx $ABCD", "1Bx 3D"}, {"$$A", "$1"}};
  for (const Case& c : cases) EXPECT_STREQ(replacer.replace(c.input).text(), c.expected) << c.input;
}
