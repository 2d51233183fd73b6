/*
 * Checks a string class whose copies share one counted text block. Copying and assigning add a
 * sharer, destruction takes one away, and appending must leave the other sharers with the old
 * text. A string may also hold no text at all, and many cases pin down where that null state
 * differs from an empty text.
 */
#include "foundation/text/HString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/containers/HByteBuffer.h"

TEST(HString, NullAndEmptyAreDistinct) {
  HString byDefault;
  HString fromNull(static_cast<const char*>(nullptr));
  HString fromEmpty("");
  HString zeroCount("abc", 0);
  EXPECT_EQ(byDefault.text(), nullptr);
  EXPECT_EQ(fromNull.text(), nullptr);
  ASSERT_NE(fromEmpty.text(), nullptr);
  EXPECT_STREQ(fromEmpty.text(), "");
  ASSERT_NE(zeroCount.text(), nullptr);
  EXPECT_STREQ(zeroCount.text(), "");
  for (const HString* s : {&byDefault, &fromNull, &fromEmpty, &zeroCount}) EXPECT_EQ(s->length(), 0);
  EXPECT_TRUE(byDefault.isEmpty(0));
  // With the argument 0, isEmpty is true for the null string but false for one that holds "".
  EXPECT_FALSE(fromEmpty.isEmpty(0));
  EXPECT_TRUE(fromEmpty.notEmpty(0));
  EXPECT_EQ(HString(static_cast<const char*>(nullptr), 5).text(), nullptr);
}

TEST(HString, EqualityAndOrderOfNullStrings) {
  HString null1, null2, empty(""), a("a");
  EXPECT_TRUE(null1.equals(null2));
  EXPECT_FALSE(null1.equals(empty));
  EXPECT_FALSE(empty.equals(null1));
  EXPECT_TRUE(a.equals(HString("a")));
  EXPECT_FALSE(a.equals(HString("b")));
  // A null pointer equals nothing here, not even a null string, although two null strings are
  // equal to each other.
  EXPECT_FALSE(null1.equals(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(a.equals(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(a.equals("a"));
  // The order treats null and empty as the same while equals does not, so a result of 0 does not
  // prove equality.
  EXPECT_EQ(HString::compare(null1, empty), 0);
  EXPECT_EQ(HString::compare(a, null1), 1);
  EXPECT_EQ(HString::compare(HString("a"), HString("b")), -1);
}

TEST(HString, CopySharesBlock) {
  HString a("shared");
  HString b(a);
  EXPECT_EQ(a.text(), b.text());
  EXPECT_EQ(a.shareCount(), 2);
  {
    HString c;
    c = a;
    EXPECT_EQ(a.shareCount(), 3);
  }
  // The inner string gave its share back at the end of its scope.
  EXPECT_EQ(a.shareCount(), 2);
}

TEST(HString, SelfAssignmentKeepsSoleOwner) {
  HString a("alone");
  HString& alias = a;
  // Releasing the old block before taking the new one would drop the count from 1 to 0 and free
  // the text being assigned.
  a = alias;
  EXPECT_STREQ(a.text(), "alone");
  EXPECT_EQ(a.shareCount(), 1);
}

TEST(HString, AppendLeavesSharersWithOldText) {
  HString a("abc");
  HString b;
  b = a;
  // The longer text goes into a block of its own, which leaves b as the only owner of "abc".
  a += HString("def");
  EXPECT_STREQ(a.text(), "abcdef");
  EXPECT_STREQ(b.text(), "abc");
  EXPECT_EQ(b.shareCount(), 1);

  HString null;
  null += HString("x");
  EXPECT_STREQ(null.text(), "x");
  HString keep("k");
  keep += HString();
  EXPECT_STREQ(keep.text(), "k");
}

TEST(HString, ShareCountNeverWraps) {
  // More copies than a 16-bit count can hold: every copy must stay valid
  // after the first value goes away.
  std::vector<HString> copies;
  // Room for all copies up front, so that push_back does not reallocate and move them about.
  copies.reserve(40000);
  {
    HString original("still here");
    for (int i = 0; i < 40000; ++i) copies.push_back(original);
  }
  for (const HString& s : copies) ASSERT_STREQ(s.text(), "still here");
  // Drops 39,995 sharers; the five that remain must still hold the text.
  copies.resize(5);
  EXPECT_STREQ(copies[4].text(), "still here");
}

TEST(HString, Constructors) {
  struct Case {
    const char* source;
    int from, to;
    const char* expected;
  };
  // Both ends are inclusive, so 2 to 4 gives three characters. An end past the text is cut to it,
  // a negative start counts as 0, and a start beyond the end gives an empty text, not null.
  const Case substrings[] = {
      {"abcdef", 2, 4, "cde"}, {"abc", 1, 10, "bc"}, {"abc", 3, 1, ""}, {"abc", 0, 0, "a"}, {"abc", -2, 1, "ab"}};
  for (const Case& c : substrings) {
    HString s(c.source, c.from, c.to);
    ASSERT_NE(s.text(), nullptr) << c.source << " " << c.from << " " << c.to;
    EXPECT_STREQ(s.text(), c.expected) << c.source << " " << c.from << " " << c.to;
  }
  EXPECT_STREQ(HString('x', 3).text(), "xxx");
  EXPECT_STREQ(HString('x', 0).text(), "");
  EXPECT_STREQ(HString("abcdef", 3).text(), "abc");
}

TEST(HString, FromByteBufferKeepsEmbeddedNul) {
  HByteBuffer buffer(20, 20);
  for (char c : {'a', 'b', '\0', 'c'}) buffer.addChar(c);
  HString s(buffer);
  EXPECT_EQ(s.length(), 2);
  // Five bytes cover the four added characters and the closing NUL, while length() stops at the
  // first NUL and gives 2.
  EXPECT_EQ(std::memcmp(s.text(), "ab\0c", 5), 0);
  HByteBuffer empty(20, 20);
  EXPECT_EQ(HString(empty).text(), nullptr);
}

TEST(HString, Padded) {
  EXPECT_STREQ(HString("abcdefg").padded(5).text(), "abcde");
  EXPECT_STREQ(HString("ab").padded(5).text(), "ab   ");
  EXPECT_STREQ(HString().padded(5).text(), "     ");
  // A width of 0 gives the null string, not an empty one.
  EXPECT_EQ(HString("ab").padded(0).text(), nullptr);
}

TEST(HString, DestroyThroughPointer) {
  HString* s = new HString("heap");
  // Takes its share before the heap string is destroyed, so the text survives with a count of 1.
  HString keep(*s);
  HString::destroy(s, 1);
  EXPECT_STREQ(keep.text(), "heap");
  EXPECT_EQ(keep.shareCount(), 1);
}
