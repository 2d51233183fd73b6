/*
 * Creates a new data file and writes the three linked pages that its page allocation starts from.
 * create makes the bare file, opens it through a page cache and passes that to layOut, which
 * allocates, locks, fills and commits the pages. The steps depend on each other: the master page
 * names the index page, that one names the page index, and the file's user word names the master.
 * A failure at either stage removes the file.
 */
#include "dbengine/storage/HFileStructureCreator.h"

#include <cstring>

#include "dbengine/storage/HAllocManager.h"
#include "dbengine/storage/HCacheManager.h"
#include "dbengine/storage/HDataFileCreator.h"
#include "dbengine/storage/HPageFileOptions.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/engineErrors.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/HTextSink.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

constexpr std::uint32_t kFreeBit = 0x80000000u;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

}  // namespace

HFileStructureCreator::HFileStructureCreator(HTextSink& messages) : messages_(messages) {}

HFileStructureCreator::~HFileStructureCreator() = default;

int HFileStructureCreator::create(const char* path, int exponent, const HPageFileOptions& settings) {
  {
    // The block ends the file creator's life before the page cache opens the same path.
    HDataFileCreator creator(path);
    const int created = creator.create(exponent);
    // Closed before the result is looked at, so that a failed file is not open when it is removed.
    creator.close();
    if (created == 0) {
      engineMessage(messages_, "Unable to create file structure\n", "Невозможно создать структуры уровня файла\n");
      HFileName(path).remove();
      return 0;
    }
  }
  // Only the two pauses are taken from the caller. Ten cache slots are enough here, as layOut
  // holds no more than three pages locked at once.
  HPageFileOptions options;
  options.cacheSlots = 10;
  options.growthPages = 128;
  options.readOnly = 0;
  options.growthPauseMilliseconds = settings.growthPauseMilliseconds;
  options.commitPauseMilliseconds = settings.commitPauseMilliseconds;
  const int result = layOut(std::make_unique<HCacheManager>(path, options, messages_));
  // The page store is destroyed before a failed file is removed, because some systems refuse to
  // delete a file that is open.
  store_.reset();
  if (result == 0) HFileName(path).remove();
  return result;
}

int HFileStructureCreator::layOut(std::unique_ptr<HCacheManager> store) {
  store_ = std::move(store);
  if (store_ == nullptr || !store_->isOpen()) return 0;
  // The exponent is the binary logarithm of the page size in bytes and w the number of 4-byte
  // words: exponent 12 gives w = 1024 and a pageSize of 4096.
  const int w = 1 << (store_->exponent() - 2);
  const std::size_t pageSize = static_cast<std::size_t>(4 * w);

  const std::uint32_t master = store_->newPage();
  if (master == 0) {
    engineMessage(messages_, "Unable to create master page\n", "Невозможно создать главную страницу");
    return 0;
  }
  const std::uint32_t index = store_->newPage();
  if (index == 0) {
    engineMessage(messages_, "Unable to create index page\n", "Невозможно создать страницу индексов");
    return 0;
  }
  const std::uint32_t pageIndex = store_->newPage();
  if (pageIndex == 0) {
    engineMessage(messages_, "Unable to create page index\n", "Невозможно создать индекс страниц");
    return 0;
  }
  std::uint8_t* masterBytes = store_->lockPage(master);
  if (masterBytes == nullptr) {
    engineMessage(messages_, "Unable to lock master page\n", "Невозможно заблокировать главную страницу");
    return 0;
  }
  std::uint8_t* indexBytes = store_->lockPage(index);
  if (indexBytes == nullptr) {
    engineMessage(messages_, "Unable to lock index page\n", "Невозможно заблокировать страницу индексов");
    return 0;
  }
  std::uint8_t* pageIndexBytes = store_->lockPage(pageIndex);
  if (pageIndexBytes == nullptr) {
    engineMessage(messages_, "Unable to lock page index\n", "Невозможно заблокировать индекс страниц");
    return 0;
  }
  // The fill has to come before the single words; slots not set afterwards read as kNone.
  std::memset(masterBytes, 0xFF, pageSize);
  setWordAt(masterBytes, w - 1, index);
  setWordAt(masterBytes, 0, static_cast<std::uint32_t>(w - 2));
  std::memset(indexBytes, 0xFF, pageSize);
  setWordAt(indexBytes, 0, pageIndex);
  setWordAt(indexBytes, w - 1, 0);
  // Logical page 0 is marked free but in no chain, so that 0 can mean none.
  for (int k = 0; k < 3; ++k) setWordAt(pageIndexBytes, k, kNone);
  for (int k = 3; k < w; ++k) setWordAt(pageIndexBytes, k, static_cast<std::uint32_t>(k - 2) | kFreeBit);
  // Each page is marked dirty while its lock is still held, so that the commit below includes it.
  for (std::uint32_t page : {master, index, pageIndex}) {
    store_->setDirty(page);
    store_->unlockPage(page);
  }
  // Set before the commit, so that the way to the master page is committed together with the pages
  // it leads to.
  store_->setUserWord(master);
  return store_->commit();
}

int createFileStructure(const char* path, int exponent, HTextSink& messages, const HPageFileOptions& settings) {
  HFileStructureCreator creator(messages);
  return creator.create(path, exponent, settings);
}
