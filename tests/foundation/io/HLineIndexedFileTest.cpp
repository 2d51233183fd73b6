/*
 * Reads text files line by line and character by character through an index of line starts that is
 * built when the file is opened. The tests compare line counts, offsets and contents with files
 * written beforehand by standard streams or by HTextFile. kBufferSize is the window in which the
 * file is read, so the larger inputs are sized from it.
 */
#include "foundation/io/HLineIndexedFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/io/HFileName.h"
#include "foundation/io/HProgress.h"
#include "foundation/io/HTextFile.h"
#include "tests/support/TempFolder.h"

namespace {
void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Consumes the file from its current position up to the null that marks the end. Each line comes
// as a new[] array that the caller must delete.
std::vector<std::string> allLines(HLineIndexedFile& file) {
  std::vector<std::string> lines;
  while (char* line = file.nextLine()) {
    lines.emplace_back(line);
    delete[] line;
  }
  return lines;
}
}  // namespace

TEST(HLineIndexedFile, Lines) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  // A final line break ends the last line and starts no empty one after it, so "x\n" has one line
  // while "\n\nz" has three.
  const Case cases[] = {
      {"", {}},
      {"x\r\ny", {"x", "y"}},
      {"x\n", {"x"}},
      {"\n\nz", {"", "", "z"}},
      {"a\rb\n", {"a\rb"}},
      {"tail\r", {"tail\r"}},  // only a CR before an LF is dropped
  };
  TempFolder folder;
  std::string path = folder.file("lines.txt");
  for (const Case& c : cases) {
    writeFile(path, c.content);
    HLineIndexedFile file(path.c_str());
    EXPECT_EQ(file.lineCount(), static_cast<int>(c.lines.size())) << c.content;
    EXPECT_EQ(allLines(file), c.lines) << c.content;
    EXPECT_EQ(file.nextLine(), nullptr);
  }
}

TEST(HLineIndexedFile, LineAcrossWindowBoundary) {
  TempFolder folder;
  std::string path = folder.file("big.txt");
  // The first line ends 10 bytes before the window does, so the second starts inside it, at
  // kBufferSize - 9, and runs on beyond it.
  std::string first(HLineIndexedFile::kBufferSize - 10, 'a');
  std::string second(HLineIndexedFile::kBufferSize + 50, 'b');  // longer than the window
  writeFile(path, first + "\n" + second + "\r\nlast");
  HLineIndexedFile file(path.c_str());
  ASSERT_EQ(file.lineCount(), 3);
  EXPECT_EQ(file.lineStart(1), static_cast<int>(first.size()) + 1);
  EXPECT_EQ(allLines(file), (std::vector<std::string>{first, second, "last"}));
}

TEST(HLineIndexedFile, CharactersAndOffsets) {
  TempFolder folder;
  std::string path = folder.file("chars.txt");
  writeFile(path, "ab\ncd");
  HLineIndexedFile file(path.c_str());
  EXPECT_EQ(file.nextChar(), 'a');
  EXPECT_EQ(file.nextChar(), 'b');
  EXPECT_EQ(file.line(), 0);
  EXPECT_EQ(file.nextChar(), '\n');
  EXPECT_EQ(file.line(), 1);
  EXPECT_EQ(file.currentChar(), 'c');
  EXPECT_EQ(file.nextChar(), 'c');
  EXPECT_EQ(file.nextChar(), 'd');
  EXPECT_EQ(file.nextChar(), 0);
  EXPECT_EQ(file.position(), 5);

  HPoint here = file.columnLine();
  EXPECT_EQ(here.x, 2);
  EXPECT_EQ(here.y, 1);
  struct Case {
    int offset, column, line;
  };
  const Case cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 0, 1}, {4, 1, 1}, {5, 0, 2}, {-2, -2, 0}};
  for (const Case& c : cases) {
    HPoint p = file.toColumnLine(c.offset);
    EXPECT_EQ(p.x, c.column) << c.offset;
    EXPECT_EQ(p.y, c.line) << c.offset;
  }
  EXPECT_EQ(file.toOffset(1, 1), 4);
  // 5 + 7 = 12: the column is added without a check against the file size.
  EXPECT_EQ(file.toOffset(7, 9), 12) << "a line beyond the last is the end entry";
  EXPECT_EQ(file.toOffset(3, -1), 0);
}

// The index is built once; a file that grows afterwards must not make a line
// read run past the room the index gave it.
TEST(HLineIndexedFile, LineReadStaysWithinIndexedLength) {
  TempFolder folder;
  std::string path = folder.file("changing.txt");
  writeFile(path, "abc\nxyz");
  HLineIndexedFile file(path.c_str());
  writeFile(path, std::string(200000, 'q'));
  char* line = file.readLine();
  ASSERT_NE(line, nullptr);
  // The file no longer holds this text, so it comes from the window loaded while indexing.
  EXPECT_EQ(std::string(line), "abc") << "cut to the indexed length of the line, not the file's new bytes";
  delete[] line;
}

// Both ends of the text form take the file as a path value too.
TEST(HLineIndexedFile, WrittenAndReadByFileName) {
  TempFolder folder;
  HFileName name(folder.file("named.txt").c_str());
  {
    HTextFile sink(name);
    ASSERT_TRUE(sink.isOpen());
    sink.write("first\nsecond\n");
  }
  HLineIndexedFile file(name);
  ASSERT_TRUE(file.isOpen());
  EXPECT_EQ(allLines(file), (std::vector<std::string>{"first", "second"}));
}

TEST(HLineIndexedFile, MissingFileIsEmpty) {
  HLineIndexedFile file("/nonexistent/folder/file.txt");
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.lineCount(), 0);
  EXPECT_EQ(file.nextLine(), nullptr);
  EXPECT_EQ(file.nextChar(), 0);
}

namespace {
// Records what the indexer reports.
class ProgressLog : public HProgress {
 public:
  void setTotal(std::int32_t total) override { totals.push_back(total); }
  void setCurrent(std::int32_t current) override { currents.push_back(current); }
  std::vector<std::int32_t> totals;
  std::vector<std::int32_t> currents;
};
}  // namespace

TEST(HLineIndexedFile, ReportsTheSizeAndEachFurtherChunkToItsProgress) {
  TempFolder folder;
  std::string path = folder.file("chunks.txt");
  const int size = 2 * HLineIndexedFile::kBufferSize + 100;
  writeFile(path, std::string(size, 'x'));
  ProgressLog progress;
  HLineIndexedFile file(path.c_str(), &progress);
  EXPECT_EQ(progress.totals, std::vector<std::int32_t>{size});
  // Three windows are read, the last with 100 bytes, and give two reports; a file that fits one
  // window gives none.
  EXPECT_EQ(progress.currents, (std::vector<std::int32_t>{0, HLineIndexedFile::kBufferSize}));
  EXPECT_EQ(file.endOffset(), size);

  ProgressLog small;
  writeFile(path, "a\nb\n");
  HLineIndexedFile smallFile(path.c_str(), &small);
  EXPECT_EQ(small.totals, std::vector<std::int32_t>{4});
  EXPECT_TRUE(small.currents.empty());
}
