#include "dbengine/storage/HCacheManager.h"

#include <gtest/gtest.h>

#include "TestStore.h"
#include "dbengine/storage/HDataFileCreator.h"
#include "foundation/io/HFile.h"
#include "tests/support/TempFolder.h"

// Windows share modes: while a store has its file open for writing, nobody
// else can open it for writing, also not across the settling pauses of
// growth and commit.
TEST(HCacheManager, NoSecondWriterWhileOpen) {
  TempFolder folder;
  std::string path = folder.file("shared.db");
  {
    HDataFileCreator creator(path.c_str());
    ASSERT_EQ(creator.create(8), 1);
  }
  HPageFileOptions options = testOptions(4, 8);
  options.commitPauseMilliseconds = 1;
  options.growthPauseMilliseconds = 1;
  HStringBuilder messages;
  HCacheManager cache(path.c_str(), options, messages);
  ASSERT_TRUE(cache.isOpen()) << messages.text();
  std::uint32_t page = cache.newPage();
  ASSERT_TRUE(writePattern(cache, page, 1));
  ASSERT_EQ(cache.commit(), 1) << messages.text();
  HFile writer(path.c_str(), HFile::kRead | HFile::kWrite);
  EXPECT_FALSE(writer.isOpen());
  HFile reader(path.c_str(), HFile::kRead);
  EXPECT_TRUE(reader.isOpen());
}
