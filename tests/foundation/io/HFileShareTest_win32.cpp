#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "foundation/io/HFile.h"
#include "tests/support/TempFolder.h"

namespace {
// Each row opens a first file, then a second on the same path while the first
// is open: others may always read, and may write only while the first has no
// write access.
struct ShareCase {
  std::uint16_t first, second;
  bool secondOpens;
};
}  // namespace

TEST(HFile, ShareModes) {
  const ShareCase cases[] = {
      {0x02, 0x02, true},  {0x02, 0x03, true},  {0x02, 0x01, true},  {0x03, 0x02, true},
      {0x03, 0x03, false}, {0x03, 0x01, false}, {0x01, 0x02, true},  {0x11, 0x01, false},
      {0x22, 0x03, true},  {0x13, 0x22, true},  {0x13, 0x11, false}, {0x03, 0x13, false},
  };
  TempFolder folder;
  std::string path = folder.file("shared.bin");
  {
    HFile seed(path.c_str(), 0x11);
    seed.write("seed", 4);
  }
  for (const ShareCase& c : cases) {
    HFile first(path.c_str(), c.first);
    ASSERT_TRUE(first.isOpen()) << c.first;
    HFile second(path.c_str(), c.second);
    int error = HFile::lastSystemError();
    EXPECT_EQ(second.isOpen(), c.secondOpens) << c.first << " then " << c.second;
    if (!second.isOpen()) {
      EXPECT_EQ(error, ERROR_SHARING_VIOLATION) << c.first << " then " << c.second;
    }
  }
}

TEST(HFile, ReaderSeesWritersData) {
  TempFolder folder;
  std::string path = folder.file("live.bin");
  HFile writer(path.c_str(), 0x11);
  HFile reader(path.c_str(), 0x02);
  ASSERT_TRUE(reader.isOpen());
  writer.write("abc", 3);
  char buffer[4] = {};
  EXPECT_EQ(reader.read(buffer, 4), 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");
}
