#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dbengine/storage/HPageFileOptions.h"
#include "dbengine/storage/dataFileFormat.h"

class HStoreFile;
class HTextSink;

// The page store of one open data file (its diagnostics say CACHEMAN).
// Store pages are locked into a fixed set of cache slots, marked dirty,
// created and freed; a commit makes every change since the previous one
// durable at once. A changed page is never written over its committed
// version: it goes to a fresh disk page and the old one is released only by
// the next commit, so the committed state in the file always stays intact.
//
// Failures are results with a message appended to the message buffer. A
// store that failed to open or whose commit failed is bad: every page
// operation then reports "Bad database".
class HCacheManager {
 public:
  // Opens an existing file (read-only when the options say so) and checks
  // and, when a commit was interrupted, repairs it. The options and the
  // buffer are not owned and must outlive the store.
  HCacheManager(const char* path, const HPageFileOptions& options, HTextSink& messages);
  // The same over a file layer the caller provides (tests inject faults
  // there).
  HCacheManager(std::unique_ptr<HStoreFile> file, const HPageFileOptions& options, HTextSink& messages);
  // Does not commit: changes since the last commit are lost.
  virtual ~HCacheManager();
  HCacheManager(const HCacheManager&) = delete;
  HCacheManager& operator=(const HCacheManager&) = delete;

  int isOpen() const { return file_ != nullptr; }
  int exponent() const { return exponent_; }
  int pageSize() const { return pageBytes_; }

  // The page's bytes, valid until the matching unlock; null on failure.
  std::uint8_t* lockPage(std::uint32_t page);
  int unlockPage(std::uint32_t page);
  // The page must be cached (callers mark pages they hold locked).
  int setDirty(std::uint32_t page);
  // A new store page number, 0 on failure. Its bytes are whatever its disk
  // page holds: the caller writes them.
  std::uint32_t newPage();
  int freePage(std::uint32_t page);
  // Word 4 of the root record, written by the next commit.
  void setUserWord(std::uint32_t word);
  std::uint32_t userWord() const;
  int commit();
  // One "CACHEMAN lock" line per locked page; returns the page table's size.
  int dumpLocks(HTextSink& sink) const;

 private:
  struct IndexPage {
    std::uint32_t copy[2] = {0, 0};  // disk pages, bit 31 the copy's toggle bit on disk
    bool changed = false;
    std::vector<std::uint8_t> content;
  };
  using Chain = std::vector<IndexPage>;
  struct Entry {
    std::uint32_t diskPage;
    std::uint32_t state;
  };
  struct Slot {
    std::uint32_t page = 0;
    int locks = 0;
    int previous = -1;
    int next = -1;
    bool dirty = false;
    bool inUse = false;
    std::vector<std::uint8_t> bytes;
  };

  void open();
  bool readHeader();
  bool recover();
  bool rollbackLog();
  bool restoreChainToggles(std::uint32_t copy0, std::uint32_t copy1, std::vector<std::uint32_t>& entries);
  bool setToggleBit(std::uint32_t diskPage, int offset, std::uint32_t bit);
  bool setLogStatus(std::uint32_t status);
  bool loadIndexChain(std::uint32_t copy0, std::uint32_t copy1, Chain& chain);
  void appendTableEntries(const IndexPage& page);
  bool checkStructure();

  const Entry* checkPage(std::uint32_t page);
  std::uint8_t* loadPage(std::uint32_t page);
  bool readDiskPage(std::uint32_t diskPage, std::uint8_t* bytes);
  bool writePage(int slot);
  std::uint32_t takeDiskPage();
  std::uint32_t takeEndPage();
  bool newIndexPage(Chain& chain);
  bool growPageTable();
  void release(std::uint32_t diskPage);
  void markTaken(std::uint32_t diskPage);
  void forgetTaken();
  void unlinkSlot(int slot);
  void appendSlot(int slot);

  bool releaseFreed();
  bool writeLog(const std::vector<std::uint32_t>& entries, std::uint32_t pageTableCount);
  bool writeIndexPage(IndexPage& page);
  bool writeRoot();
  int failCommit();

  std::uint32_t pageTableWord(std::uint32_t page) const;
  void setPageTableWord(std::uint32_t page, std::uint32_t word);
  std::uint32_t freeEntry(std::uint32_t i) const;
  void setFreeEntry(std::uint32_t i, std::uint32_t diskPage);
  std::int64_t offsetOf(std::uint32_t diskPage) const { return static_cast<std::int64_t>(diskPage) << exponent_; }
  bool isLogPage(std::uint32_t diskPage) const { return logPageSet_.count(diskPage) != 0; }
  void addLogPage(std::uint32_t diskPage);
  dataFile::RootRecord& root() { return roots_[currentRoot_]; }
  const dataFile::RootRecord& root() const { return roots_[currentRoot_]; }

  std::unique_ptr<HStoreFile> file_;
  const HPageFileOptions& options_;
  HTextSink& messages_;
  bool readOnly_;
  int exponent_ = 0;
  int pageBytes_ = 0;
  int words_ = 0;
  dataFile::Header header_;
  dataFile::RootRecord roots_[2];
  int currentRoot_ = 0;
  Chain pageTable_;
  Chain freeList_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> releaseList_;
  // Disk pages handed out since the last commit, by disk page: no committed
  // state refers to them, so one given back before the next commit is free
  // at once (the release list is for pages that the last commit still needs).
  std::vector<bool> takenSinceCommit_;
  std::vector<std::uint32_t> takenList_;
  std::vector<std::uint32_t> logPages_;  // in chain order
  std::unordered_set<std::uint32_t> logPageSet_;
  std::uint32_t logStatusOnDisk_ = dataFile::kLogStatusIdle;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  int replaceHead_ = -1;
  int replaceTail_ = -1;
  // A read-only session cannot write, so pages it changed and had to evict
  // are held here by disk page, or its temporary results would be lost.
  std::unordered_map<std::uint32_t, std::vector<std::uint8_t>> heldPages_;
};
