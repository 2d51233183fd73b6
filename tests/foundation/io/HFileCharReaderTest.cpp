#include "foundation/io/HFileCharReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempFolder.h"
#include "foundation/io/HTabExpandingReader.h"

namespace {
void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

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
