#include "foundation/io/HTextFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/io/systemFunctions.h"
#include "tests/support/TempFolder.h"

namespace {
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// Where the platform's text keeps LF line ends (POSIX) the file receives the
// text unchanged; the conversion is checked on Windows.
TEST(HTextFile, WritesCrLfLineEnds) {
  struct Case {
    std::initializer_list<const char*> writes;
    const char* expected;
  };
  const Case cases[] = {
      {{"a\nb\n"}, "a\r\nb\r\n"}, {{"x\r\ny\n"}, "x\r\ny\r\n"},  // CR LF stays CR LF
      {{"x\r", "\ny"}, "x\r\ny"},                                // also when split across writes
      {{"\n", "\n"}, "\r\n\r\n"}, {{"a\rb"}, "a\rb"},            // a lone CR is kept as it is
      {{"%d\n"}, "%d\r\n"},
  };
  TempFolder folder;
  std::string path = folder.file("text.txt");
  for (const Case& c : cases) {
    {
      HTextFile file(path.c_str());
      ASSERT_TRUE(file.isOpen());
      for (const char* text : c.writes) file.write(text);
    }
    std::string unchanged;
    for (const char* text : c.writes) unchanged += text;
    EXPECT_EQ(readFile(path), textKeepsLineEnds() ? unchanged : std::string(c.expected));
  }
}

TEST(HTextFile, PrintfAndReplace) {
  TempFolder folder;
  std::string path = folder.file("text.txt");
  {
    std::ofstream(path, std::ios::binary) << "old content that is longer";
    HTextFile file(HString(path.c_str()));
    file.printf("%c %d\n", 'I', -17);
  }
  EXPECT_EQ(readFile(path), textKeepsLineEnds() ? "I -17\n" : "I -17\r\n");

  HTextFile missing(folder.file("no-folder/text.txt").c_str());
  EXPECT_FALSE(missing.isOpen());
  missing.write("ignored\n");
}
