#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dbengine/storage/HLockTracker.h"
#include "dbengine/storage/HPageFileOptions.h"

class HCacheManager;
class HElementWatcher;
class HTextSink;

// The allocation manager of one database file: small elements packed by size
// class into object pages, and whole logical pages mapped to store pages
// through the page index. It owns the page store and commits through it.
//
// Every structure it reads from the file is validated before it is used: a
// damaged file gives "Invalid element address\n" or "Invalid page number
// %X\n", never a read outside a page or an endless chain walk.
class HAllocManager {
 public:
  // The options and the buffer are not owned and must outlive the manager.
  HAllocManager(const char* path, const HPageFileOptions& options, HTextSink& messages);
  // The same over a page store the caller opened (tests give it a file layer
  // of their own).
  HAllocManager(std::unique_ptr<HCacheManager> store, const HPageFileOptions& options, HTextSink& messages);
  // Releases its page locks and deletes the page store without committing.
  virtual ~HAllocManager();
  HAllocManager(const HAllocManager&) = delete;
  HAllocManager& operator=(const HAllocManager&) = delete;

  int isOpen() const;
  int pageSize() const { return pageSize_; }
  int wordsPerPage() const { return wordsPerPage_; }
  int exponent() const { return exponent_; }
  int maxElementSize() const { return wordsPerPage_ - 2; }
  bool readOnly() const { return readOnly_; }
  // Told of every element allocated, marked dirty or freed from now on;
  // null for none. Not owned.
  void setWatcher(HElementWatcher* watcher) { watcher_ = watcher; }

  // Elements. Addresses are (store page << (e - 2)) | element number.
  std::uint32_t alloc(int size);
  int free(std::uint32_t address);
  // sizeClass, when given, receives the element's size class, so that
  // readers of stored values can check what they read against it.
  std::uint8_t* lock(std::uint32_t address, int* sizeClass = nullptr);
  int unlock(std::uint32_t address);
  int setDirty(std::uint32_t address);
  int elementSize(std::uint32_t address);

  int flush();

  // Logical pages; the bytes of a locked page are its W words.
  std::uint32_t newPage();
  int freePage(std::uint32_t page);
  std::uint8_t* lockPage(std::uint32_t page);
  int unlockPage(std::uint32_t page);
  int setPageDirty(std::uint32_t page);

  void setRoot(std::uint32_t page);
  std::uint32_t root() const;

  int dumpLocks(HTextSink& sink);

  HTextSink& messages() const { return *messages_; }
  HCacheManager* pageStore() const { return store_.get(); }

 private:
  enum class PageMode { kLock, kUnlock, kDirty };

  // The store page and element number of an address whose page is a valid
  // object page, locked once; null and a message otherwise.
  std::uint8_t* lockObjectPage(std::uint32_t address, std::uint32_t& storePage, int& slot, int& sizeClass);
  int slotCountOf(int sizeClass) const;
  int slotBytesOf(int sizeClass) const;
  std::uint32_t createObjectPage(int sizeClass);
  int addPageIndexPage();
  // The page-index page and word of a logical page; false when out of range.
  bool pageIndexPosition(std::uint32_t page, std::uint32_t& indexPage, int& word) const;
  // The locked page-index page that holds a logical page's entry.
  std::uint8_t* lockIndexEntry(std::uint32_t page, std::uint32_t& indexPage, int& word);
  void reportInvalidPage(std::uint32_t page);
  std::uintptr_t logicalPageOp(std::uint32_t page, PageMode mode);
  // The free elements of a size class, read once from its chain, so that a
  // second free of one element is refused. False when the chain is damaged.
  bool loadFreeSet(int sizeClass);
  bool isElementAddress(std::uint32_t address, int sizeClass);
  void reportInvalidElement();
  void releaseAll();
  void load();

  std::unique_ptr<HCacheManager> store_;
  HTextSink* messages_ = nullptr;
  int exponent_ = 0;
  int pageSize_ = 0;
  int wordsPerPage_ = 0;
  int shift_ = 0;
  std::uint32_t elementMask_ = 0;
  std::uint32_t masterPage_ = 0;
  std::uint32_t indexPage_ = 0;
  std::uint8_t* master_ = nullptr;
  std::uint8_t* index_ = nullptr;
  std::vector<std::uint32_t> pageIndexPages_;
  // Entry n is the page-index entry of logical page n.
  std::vector<std::uint32_t> pageIndexEntries_;
  // The size class of each object page met so far (0: not read yet).
  std::vector<std::uint32_t> sizeClasses_;
  bool lockTracking_ = false;
  bool readOnly_ = false;
  HElementWatcher* watcher_ = nullptr;
  std::unordered_map<std::uint32_t, std::unique_ptr<HLockTracker>> trackers_;
  // Which size classes have their free elements loaded (lazily, kept exact
  // by alloc and free afterwards), and one bit per element address: free.
  std::vector<bool> freeLoaded_;
  std::vector<std::uint64_t> freeBits_;
  bool isFreeElement(std::uint32_t address) const {
    const std::size_t word = address >> 6;
    return word < freeBits_.size() && (freeBits_[word] >> (address & 63) & 1) != 0;
  }
  void setFreeElement(std::uint32_t address, bool free);
};

// Creates a database file with an empty allocation structure; 1 or 0, and no
// file is left behind on failure. Only the settling pauses are taken from
// the settings; the new file is laid out with the store's defaults.
int createFileStructure(const char* path, int exponent, HTextSink& messages,
                        const HPageFileOptions& settings = HPageFileOptions());
