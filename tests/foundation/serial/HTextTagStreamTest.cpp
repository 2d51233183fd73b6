/*
 * Checks the text record form, in which each record is one line: a letter for the tag, then a
 * number, a quoted text or a real with an R prefix. Files are written either by the stream itself
 * or by hand, to reach input that the writer would not produce. Unlike the binary reader, this one
 * sets only the fields its record carries, so a reused record keeps older values.
 */
#include "foundation/serial/HTextTagStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/io/systemFunctions.h"
#include "tests/support/TempFolder.h"

namespace {
// The temporary stream closes at the end of the statement, so the file is complete before a reader
// opens it. Binary mode keeps the line ends exactly as given.
void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(HTextTagStream, WritesOneLinePerRecord) {
  TempFolder folder;
  std::string path = folder.file("records.txt");
  {
    HTextTagStream tags(path.c_str(), true);
    ASSERT_TRUE(tags.isOpen());
    EXPECT_EQ(tags.writeInt(7, -17), 1);
    tags.writeString(5, "a\tb\"c\\\n");
    tags.writeString(5, nullptr);
    tags.writeReal(11, 2.5);
    tags.writeInt(2, kTagFormatRecord);
    // A tag without a letter is refused with 0 and leaves no line, as the file content compared
    // below shows.
    EXPECT_EQ(tags.writeInt(13, 1), 0) << "no letter for tag 13";
    EXPECT_EQ(tags.writeInt(-1, 1), 0);
  }
  // The expected line end depends on whether the platform's text mode translates "\n".
  std::string end = textKeepsLineEnds() ? "\n" : "\r\n";
  EXPECT_EQ(readFile(path), "I -17" + end + "S \"a\\tb\\\"c\\\\\\n\"" + end + "S \"\\0\"" + end + "R R2.500000" + end +
                                "V 471662593" + end);

  HTextTagStream tags(path.c_str(), false);
  EXPECT_EQ(tags.writeInt(7, 1), 0) << "opened for reading";
  HTagRecord record;
  tags.read(record);
  EXPECT_EQ(record.tag, 7);
  EXPECT_EQ(record.value, -17);
  tags.read(record);
  EXPECT_EQ(record.tag, 5);
  EXPECT_STREQ(record.text, "a\tb\"c\\\n");
  tags.read(record);
  EXPECT_EQ(record.tag, 5);
  EXPECT_EQ(record.text, nullptr) << "the quoted null text reads back null";
  tags.read(record);
  EXPECT_EQ(record.tag, 11);
  EXPECT_EQ(record.real, 2.5);
  // A header needs two V records and the file has one. The failed attempt uses it up, so the next
  // read is at the end.
  EXPECT_EQ(tags.readHeader(), -1) << "only one format record is left";
  tags.read(record);
  EXPECT_EQ(record.tag, 0);
}

TEST(HTextTagStream, ReadsLines) {
  struct Case {
    const char* line;
    std::int32_t tag;
    std::int32_t value;
    const char* text;
    double real;
  };
  // An unknown letter gives tag 0, but a blank line gives tag 12, so a loop that stops at 0 passes
  // over it. A letter without a number gives value 0, an unknown escape such as \q loses its
  // backslash, and a text without a closing quote runs to the end of the line.
  const Case cases[] = {
      {"I -17", 7, -17, nullptr, 0},   {"  S \"a\\tb\"", 5, 0, "a\tb", 0},
      {"R R2.5", 11, 0, nullptr, 2.5}, {"\tP", 9, 0, nullptr, 0},
      {"x 5", 0, 0, nullptr, 0},       {"", 12, 0, nullptr, 0},
      {"   ", 12, 0, nullptr, 0},      {"S \"unclosed", 5, 0, "unclosed", 0},
      {"S \"x\\qy\"", 5, 0, "xqy", 0},
  };
  TempFolder folder;
  std::string path = folder.file("lines.txt");
  for (const Case& c : cases) {
    // The "\r\n" must not become part of a text, which the unclosed case would show.
    writeFile(path, std::string(c.line) + "\r\n");
    HTextTagStream tags(path.c_str(), false);
    // A fresh record for each case, since fields a line does not set would keep values from the
    // case before.
    HTagRecord record;
    tags.read(record);
    EXPECT_EQ(record.tag, c.tag) << c.line;
    EXPECT_EQ(record.value, c.value) << c.line;
    EXPECT_EQ(record.real, c.real) << c.line;
    if (c.text)
      EXPECT_STREQ(record.text, c.text) << c.line;
    else
      EXPECT_EQ(record.text, nullptr) << c.line;
  }
}

TEST(HTextTagStream, UntouchedFieldsKeepTheirValues) {
  TempFolder folder;
  std::string path = folder.file("keep.txt");
  writeFile(path, "I 3\nS \"t\"\nR R1.5\n");
  HTextTagStream tags(path.c_str(), false);
  // One record takes all three lines and ends with the value of the first, the text of the second
  // and the real of the third.
  HTagRecord record;
  tags.read(record);
  tags.read(record);
  tags.read(record);
  EXPECT_EQ(record.tag, 11);
  EXPECT_EQ(record.value, 3);
  EXPECT_STREQ(record.text, "t");
  EXPECT_EQ(record.real, 1.5);
}

TEST(HTextTagStream, RefusesOverlongTexts) {
  TempFolder folder;
  std::string path = folder.file("long.txt");
  std::string text(HTextTagStream::kMaxTextLength + 1, 'z');
  // The first text is one character too long. The second line exceeds the line limit by its
  // letter, space and quotes, and the reader has to skip the rest of it to find "I 4".
  writeFile(path, "S \"" + text + "\"\nS \"" + std::string(HTextTagStream::kMaxLineLength, '\\') + "\"\nI 4\n");
  HTextTagStream tags(path.c_str(), false);
  HTagRecord record;
  tags.read(record);
  // Tag 0 here means a refused record and not the end of the file; reading can go on.
  EXPECT_EQ(record.tag, 0);
  EXPECT_EQ(record.text, nullptr);
  tags.read(record);
  EXPECT_EQ(record.tag, 0) << "a line longer than any record is not read";
  tags.read(record);
  EXPECT_EQ(record.tag, 7) << "the records after it are still read";
  EXPECT_EQ(record.value, 4);

  std::string written = folder.file("cut.txt");
  {
    HTextTagStream writer(written.c_str(), true);
    writer.writeString(5, text.c_str());
  }
  HTextTagStream reader(written.c_str(), false);
  reader.read(record);
  EXPECT_EQ(record.tag, 5);
  // The writer cuts at the same limit the reader enforces, so a long text comes back shortened
  // instead of being refused.
  EXPECT_EQ(std::string(record.text), text.substr(0, HTextTagStream::kMaxTextLength));
}

TEST(HTextTagStream, MissingFile) {
  TempFolder folder;
  // The folder "none" is not there, so creating the file fails as well as opening it.
  HTextTagStream writer(folder.file("none/x.txt").c_str(), true);
  EXPECT_FALSE(writer.isOpen());
  HTextTagStream reader(folder.file("none/x.txt").c_str(), false);
  EXPECT_FALSE(reader.isOpen());
  HTagRecord record;
  reader.read(record);
  EXPECT_EQ(record.tag, 0);
}
