/*
 * Checks two character readers over files: one hands out the characters as they are, the other
 * turns each TAB into eight spaces and drops carriage returns. Both are read one character at a
 * time until a 0 marks the end, and both can turn round in mid-text. The first character after
 * turning backwards is the one that would have come next, or the last one when the reads had
 * reached the end. The expanding reader is checked against a simple model and against a string
 * reader that takes the same steps.
 */
#include "foundation/io/HFileCharReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "foundation/io/HStringReader.h"
#include "foundation/io/HTabExpandingReader.h"
#include "tests/support/TempFolder.h"

namespace {
void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// A 0 ends the loop, so this suits only texts without zero bytes.
std::string drain(HCharStream& stream) {
  std::string out;
  for (char c = stream.nextChar(); c != 0; c = stream.nextChar()) out += c;
  return out;
}
}  // namespace

TEST(HFileCharReader, BothDirectionsAcrossWindows) {
  TempFolder folder;
  std::string path = folder.file("chars.txt");
  const std::string text = "0123456789abcdefghij";
  writeFile(path, text);
  // Sizes 3 and 7 do not divide the 20 characters evenly, 1 allows a single character at a time,
  // and 64 has room for the whole text.
  for (int bufferSize : {1, 3, 7, 64}) {
    HFileCharReader reader(path.c_str(), bufferSize);
    EXPECT_EQ(drain(reader), text) << bufferSize;
    EXPECT_EQ(reader.nextChar(), 0);
    EXPECT_EQ(reader.position(), 20);
    EXPECT_EQ(reader.toggleDirection(), 1);
    EXPECT_EQ(reader.direction(), HCharStreamBase::kBackwards);
    EXPECT_EQ(drain(reader), std::string(text.rbegin(), text.rend())) << bufferSize;
    EXPECT_EQ(reader.nextChar(), 0);

    reader.toggleDirection();
    EXPECT_EQ(drain(reader), text) << "forwards again from the start, " << bufferSize;

    reader.seek(5);
    EXPECT_EQ(reader.nextChar(), '5');
    reader.toggleDirection();
    EXPECT_EQ(reader.nextChar(), '6') << "the character next to the last one read";
    EXPECT_EQ(reader.nextChar(), '5');
    reader.seek(99);
    EXPECT_EQ(reader.nextChar(), 'j') << "backwards a seek past the end lands on the last byte";
    // While reading backwards, rewind goes to the last character, not to position 0.
    reader.rewind();
    EXPECT_EQ(reader.nextChar(), 'j');
  }
}

TEST(HFileCharReader, SmallAndEmptyFiles) {
  TempFolder folder;
  std::string path = folder.file("abc.txt");
  writeFile(path, "abc");
  HFileCharReader reader(path.c_str(), 1024);
  EXPECT_EQ(drain(reader), "abc");
  reader.toggleDirection();
  reader.rewind();
  EXPECT_EQ(drain(reader), "cba");

  std::string empty = folder.file("empty.txt");
  writeFile(empty, "");
  HFileCharReader none(empty.c_str(), 16);
  EXPECT_EQ(none.nextChar(), 0);
  none.toggleDirection();
  none.rewind();
  EXPECT_EQ(none.nextChar(), 0);
}

// A TAB is eight spaces wherever it stands, not a jump to the next multiple of eight: "a\tb"
// becomes 1 + 8 + 1 = 10 characters. position() then gives 10 for a file of 3 bytes.
TEST(HTabExpandingReader, TabsAndCarriageReturns) {
  struct Case {
    std::string content;
    std::string expected;
  };
  const Case cases[] = {
      {"a\tb", "a        b"},
      {"a\r\nb", "a\nb"},
      {"\t\t", std::string(16, ' ')},
      {"x\r\r\ny", "x\ny"},
  };
  TempFolder folder;
  std::string path = folder.file("tabs.txt");
  for (const Case& c : cases) {
    writeFile(path, c.content);
    HTabExpandingReader reader(path.c_str());
    EXPECT_EQ(drain(reader), c.expected);
    EXPECT_EQ(reader.nextChar(), 0);
    EXPECT_EQ(reader.position(), static_cast<int>(c.expected.size())) << "counts delivered characters";
    reader.rewind();
    EXPECT_EQ(drain(reader), c.expected) << "again after rewind";
  }
}

namespace {
// What a reversal should give: the whole text expanded, then walked back from
// the reader's position (the character after the last one read, or the last
// character once the reads ran into the end).
std::string expandedBackwards(const std::string& content, int forwardReads) {
  std::string expanded;
  for (char c : content) {
    if (c == '\t') {
      expanded += std::string(8, ' ');
    } else if (c != '\r') {
      expanded += c;
    }
  }
  // For example, "\tx\t" expands to 17 characters. After 10 reads the walk starts at index 10 and
  // gives two spaces of the last TAB, then x, then eight spaces. After 17 reads min() holds the
  // start at index 16. An empty text gives -1, so the loop does not run.
  int from = std::min(forwardReads, static_cast<int>(expanded.size()) - 1);
  std::string out;
  for (int i = from; i >= 0; --i) out += expanded[i];
  return out;
}

std::string readThenReverse(const std::string& path, int forwardReads) {
  HTabExpandingReader reader(path.c_str());
  for (int i = 0; i < forwardReads; ++i) reader.nextChar();
  EXPECT_EQ(reader.toggleDirection(), 1);
  return drain(reader);
}
}  // namespace

TEST(HTabExpandingReader, ReversalGivesBackWhatWasRead) {
  struct Case {
    std::string content;
    int forwardReads;
    std::string expected;
  };
  const Case cases[] = {
      {"\tx\t", 10, "  x" + std::string(8, ' ')},   // part way through the last TAB
      {"\tx\ty", 10, "  x" + std::string(8, ' ')},  // the same TAB mid-file
      {"\tx\t", 16, std::string(8, ' ') + "x" + std::string(8, ' ')},
      {"\tx\t", 17, std::string(8, ' ') + "x" + std::string(8, ' ')},  // right after the last character
      {"ab\t", 3, "  ba"},
      {"abcd", 2, "cba"},
      {"abcd", 4, "dcba"},
  };
  TempFolder folder;
  std::string path = folder.file("reverse.txt");
  for (const Case& c : cases) {
    writeFile(path, c.content);
    EXPECT_EQ(expandedBackwards(c.content, c.forwardReads), c.expected) << "model, " << c.forwardReads;
    EXPECT_EQ(readThenReverse(path, c.forwardReads), c.expected) << c.forwardReads;
  }

  // Every stopping point, including TABs at both ends and CRs beside them,
  // then back part of the way and forwards again: the same walk over the
  // expanded text with a string reader is the reference.
  for (const std::string content :
       {"\tx\t", "\t\t", "a\tb", "\t", "x\r\n\t", "\t\r\ny\t", "\t\r", "\r\t", "a\r\r\n\tb\r\n", "\r\r\n\tx\r", ""}) {
    writeFile(path, content);
    // 1000 is more than any of these texts expands to, so the model starts at the last character
    // and gives the whole text backwards. Reversing that yields the plain expanded text.
    std::string expanded = expandedBackwards(content, 1000);
    expanded.assign(expanded.rbegin(), expanded.rend());
    int size = static_cast<int>(expanded.size());
    // Going up to size + 1 includes the stop right after the last character and one more read that
    // already got 0.
    for (int reads = 0; reads <= size + 1; ++reads) {
      EXPECT_EQ(readThenReverse(path, reads), expandedBackwards(content, reads)) << reads;
      // A turn after n reads starts on the character at index n, so n + 1 steps back reach the
      // first character.
      for (int back = 1; back <= reads + 1; ++back) {
        HTabExpandingReader reader(path.c_str());
        HStringReader model(expanded.c_str());
        // The casts give the list one element type; pointers to two different classes would not
        // let it be deduced.
        for (HCharStream* stream : {static_cast<HCharStream*>(&reader), static_cast<HCharStream*>(&model)}) {
          for (int i = 0; i < reads; ++i) stream->nextChar();
          stream->toggleDirection();
          for (int i = 0; i < back; ++i) stream->nextChar();
          stream->toggleDirection();
        }
        EXPECT_EQ(drain(reader), drain(model)) << "forwards " << reads << ", back " << back;
      }
    }
  }
}
