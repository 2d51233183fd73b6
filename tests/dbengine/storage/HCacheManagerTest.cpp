#include "dbengine/storage/HCacheManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MemoryDisk.h"
#include "dbengine/storage/HDataFileCreator.h"
#include "foundation/text/HStringBuilder.h"
#include "tests/foundation/io/TempFolder.h"

namespace {
HPageFileOptions testOptions(int slots = 10, int growth = 128) {
  HPageFileOptions options;
  options.cacheSlots = slots;
  options.growthPages = growth;
  options.growthPauseMilliseconds = 0;
  options.commitPauseMilliseconds = 0;
  return options;
}

// A store over a disk in memory, with its options and messages.
struct Store {
  explicit Store(std::shared_ptr<MemoryDisk> d, HPageFileOptions o = testOptions(), bool writable = true)
      : disk(std::move(d)), options(o),
        cache(std::make_unique<MemoryStoreFile>(disk, writable), options, messages) {}
  std::shared_ptr<MemoryDisk> disk;
  HPageFileOptions options;
  HStringBuilder messages;
  HCacheManager cache;
};

void fill(std::uint8_t* page, int size, std::uint8_t value) { std::memset(page, value, static_cast<std::size_t>(size)); }
}  // namespace

TEST(HCacheManager, OpensANewFileFromDisk) {
  TempFolder folder;
  std::string path = folder.file("new.db");
  HDataFileCreator creator(path.c_str());
  ASSERT_EQ(creator.create(8), 1);
  creator.close();
  HPageFileOptions options = testOptions();
  HStringBuilder messages;
  HCacheManager cache(path.c_str(), options, messages);
  ASSERT_TRUE(cache.isOpen()) << messages.text();
  EXPECT_EQ(cache.exponent(), 8);
  EXPECT_EQ(cache.pageSize(), 256);
  EXPECT_EQ(cache.userWord(), 0u);
  EXPECT_EQ(cache.dumpLocks(messages), 64);

  HCacheManager missing(folder.file("missing.db").c_str(), options, messages);
  EXPECT_FALSE(missing.isOpen());
  EXPECT_NE(std::string(messages.text()).find("Unable to open file "), std::string::npos);
}

TEST(HCacheManager, NewPagesComeFromTheSlotChain) {
  Store store(MemoryDisk::newFile(8));
  ASSERT_TRUE(store.cache.isOpen()) << store.messages.text();
  EXPECT_EQ(store.cache.newPage(), 63u);
  EXPECT_EQ(store.cache.newPage(), 62u);
  EXPECT_EQ(store.cache.freePage(63), 1);
  EXPECT_EQ(store.cache.newPage(), 63u);
}
