/*
 * Exercises a character reader that walks a text in either direction and answers 0 when it runs
 * off an end. Its state is a position and a direction: position is the index of the character due
 * next, so it stands at -1 before the text and at the length after it. Each test builds its own
 * reader, so nothing carries over between tests.
 */
#include "foundation/io/HStringReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Reads in whichever direction the reader currently has; the 0 at the end stops the loop and is
// not stored.
std::string readAll(HCharStream& stream) {
  std::string out;
  while (char c = stream.nextChar()) out += c;
  return out;
}
}  // namespace

TEST(HStringReader, EmptyTextEndsAtOnceBothWays) {
  HStringReader reader("");
  EXPECT_EQ(reader.length(), 0);
  EXPECT_EQ(reader.nextChar(), 0);
  EXPECT_EQ(reader.toggleDirection(), HCharStreamBase::kBackwards);
  EXPECT_EQ(reader.nextChar(), 0);
  reader.rewind();
  EXPECT_EQ(reader.position(), -1);
}

TEST(HStringReader, ToggleContinuesFromTheLastCharacterRead) {
  HStringReader reader("abc");
  EXPECT_EQ(reader.direction(), HCharStreamBase::kForwards);
  EXPECT_EQ(readAll(reader), "abc");
  EXPECT_EQ(reader.nextChar(), 0);
  EXPECT_EQ(reader.position(), 3);
  // Position is 3 here, past the end, so the turned reader resumes at 'c' (index 2) and is left at
  // 1.
  EXPECT_EQ(reader.toggleDirection(), HCharStreamBase::kBackwards);
  EXPECT_EQ(reader.nextChar(), 'c');
  EXPECT_EQ(reader.position(), 1);
  EXPECT_EQ(readAll(reader), "ba");
  EXPECT_EQ(reader.position(), -1);
  EXPECT_EQ(reader.toggleDirection(), HCharStreamBase::kForwards);
  EXPECT_EQ(readAll(reader), "abc");
}

TEST(HStringReader, MidTextToggleReturnsTheNextCharacter) {
  HStringReader reader("abcd");
  reader.nextChar();
  reader.nextChar();
  // Two reads have left position at 2, so the turn yields 'c' first and not the 'b' just read.
  reader.toggleDirection();
  EXPECT_EQ(reader.nextChar(), 'c');
  EXPECT_EQ(reader.nextChar(), 'b');
}

TEST(HStringReader, SeekAndRewind) {
  HStringReader reader("abc");
  EXPECT_TRUE(reader.seek(1));
  EXPECT_EQ(reader.nextChar(), 'b');
  // Giving a character back the way the parsers do.
  EXPECT_TRUE(reader.seek(reader.tell() - 1));
  EXPECT_EQ(reader.nextChar(), 'b');
  EXPECT_EQ(reader.tell(), reader.position());
  reader.toggleDirection();
  reader.rewind();
  EXPECT_EQ(reader.position(), 2);
  EXPECT_EQ(readAll(reader), "cba");
  reader.toggleDirection();
  reader.rewind();
  EXPECT_EQ(reader.position(), 0);
  // Positions off either end are pulled back in by the next read.
  reader.seek(-5);
  EXPECT_EQ(reader.nextChar(), 'a');
  reader.toggleDirection();
  reader.seek(99);
  EXPECT_EQ(reader.nextChar(), 'c');
}

TEST(HStringReader, NulEndsTheText) {
  const char text[] = {'a', '\0', 'b', '\0'};
  HStringReader reader(text);
  EXPECT_EQ(reader.length(), 1);
  EXPECT_EQ(readAll(reader), "a");
}
