/*
 * Maps logical page numbers to disk pages through an in-memory page table and serves locked pages
 * from a fixed set of cache slots. A changed page goes to a fresh disk page when it is evicted or
 * committed, so the last committed state stays whole on disk. Index pages and the root exist in
 * two copies, and toggle bits tell which copy is current. commit() writes data pages, logs the old
 * toggles, switches changed index pages and the root, then marks the log idle. On opening,
 * recover() puts the logged toggles back if a switch was cut short.
 */
#include "dbengine/storage/HCacheManager.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/HStoreDiskFile.h"
#include "dbengine/storage/HStoreFile.h"
#include "dbengine/storage/engineErrors.h"
#include "foundation/text/HTextSink.h"

using namespace dataFile;

namespace {
// The state word of a page-table entry.
constexpr std::uint32_t kStateSlot = 0x10000000u;    // a page-table slot (not a link word)
constexpr std::uint32_t kStateInUse = 0x20000000u;   // the store page has a disk page
constexpr std::uint32_t kStateCached = 0x40000000u;  // held in the cache slot of bits 0-27
constexpr std::uint32_t kStateSlotMask = 0x0FFFFFFFu;
// An AND mask that drops the cached bit and the slot number and keeps the other state bits:
// 0x70000005, cached in slot 5, becomes 0x30000000.
constexpr std::uint32_t kStateUncached = 0xB0000000u;

bool toggleOf(std::uint32_t copy) { return (copy & kToggleBit) != 0; }
}  // namespace

// A failure here or in open() leaves file_ null, which is how the other methods recognise a store
// that can't be used.
HCacheManager::HCacheManager(const char* path, const HPageFileOptions& options, HTextSink& messages)
    : options_(options), messages_(messages), readOnly_(options.readOnly != 0) {
  file_ = std::make_unique<HStoreDiskFile>(path, readOnly_);
  if (!file_->isOpen()) {
    engineMessage(messages_, "Unable to open file %s\n", "Невозможно открыть файл %s\n", path);
    file_.reset();
    return;
  }
  open();
}

// Takes ownership of the file layer and drops it again when it is null or not open.
HCacheManager::HCacheManager(std::unique_ptr<HStoreFile> file, const HPageFileOptions& options, HTextSink& messages)
    : file_(std::move(file)), options_(options), messages_(messages), readOnly_(options.readOnly != 0) {
  if (!file_ || !file_->isOpen()) {
    engineMessage(messages_, "Unable to open file %s\n", "Невозможно открыть файл %s\n", "");
    file_.reset();
    return;
  }
  open();
}

HCacheManager::~HCacheManager() = default;

// ---------------------------------------------------------------------------
// Opening

void HCacheManager::open() {
  // recover() has to run before the roots and index chains are read, because a rollback rewrites
  // on disk the toggle bits that decide which copy of them is current. It also collects the log
  // pages that checkStructure() counts as owned.
  bool ok = readHeader() && recover();
  if (ok) {
    std::uint8_t bytes[2 * kRootBytes];
    // One read covers both root records, with B taken from the bytes straight after A.
    if (file_->readAt(kRootAOffset, bytes, sizeof bytes) != static_cast<int>(sizeof bytes)) {
      engineMessage(messages_, "Corrupted datafile\n", "Поврежденный файл данных\n");
      ok = false;
    } else {
      roots_[0] = readRoot(bytes);
      roots_[1] = readRoot(bytes + kRootBytes);
      currentRoot_ = rootBIsCurrent(roots_[0].toggleWord, roots_[1].toggleWord) ? 1 : 0;
    }
  }
  ok = ok && loadIndexChain(header_.pageTable[0], header_.pageTable[1], pageTable_);
  if (ok) {
    // Entries are appended in chain order, so the index of an entry in entries_ is the logical
    // page number itself.
    for (const IndexPage& page : pageTable_) appendTableEntries(page);
  }
  ok = ok && loadIndexChain(header_.freeList[0], header_.freeList[1], freeList_) && checkStructure();
  if (!ok) {
    file_.reset();
    return;
  }
  // A negative setting counts as 0 slots. The store still opens then, but loadPage() finds neither
  // a free nor a replaceable slot and refuses.
  const int count = std::max(options_.cacheSlots, 0);
  slots_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    slots_[static_cast<std::size_t>(i)].bytes.assign(static_cast<std::size_t>(pageBytes_), 0);
    freeSlots_.push_back(i);
  }
}

// Checks magic, version and exponent in that order; the page size and word count are derived from
// the exponent only after it has been found valid.
bool HCacheManager::readHeader() {
  std::uint8_t bytes[kFixedHeaderBytes];
  if (file_->readAt(0, bytes, kFixedHeaderBytes) != kFixedHeaderBytes || load16(bytes + kMagicOffset) != kMagic) {
    engineMessage(messages_, "Corrupted datafile\n", "Поврежденный файл данных\n");
    return false;
  }
  header_ = dataFile::readHeader(bytes);
  if (header_.version != kVersion) {
    engineMessage(messages_, "Invalid version\n", "Неправильная версия\n");
    return false;
  }
  if (!isValidExponent(header_.exponent)) {
    engineMessage(messages_, "Invalid pagesize 2^%d\n", "Неправильный размер страницы 2^%d\n",
                  static_cast<int>(header_.exponent));
    return false;
  }
  exponent_ = header_.exponent;
  pageBytes_ = pageBytes(exponent_);
  words_ = pageWords(exponent_);
  return true;
}

// Loads a chain of two-copy index pages and keeps in memory the content of the current copy of
// each pair. The links to the next pair come from that current copy as well, since the other one
// may describe an older chain.
bool HCacheManager::loadIndexChain(std::uint32_t copy0, std::uint32_t copy1, Chain& chain) {
  // A chain longer than the file has pages must loop: a damaged file ends
  // here instead of growing without bound.
  const std::int64_t filePages = std::max<std::int64_t>(file_->size(), 0) >> exponent_;
  std::vector<std::uint8_t> other(static_cast<std::size_t>(pageBytes_));
  copy0 &= kLinkMask;
  copy1 &= kLinkMask;
  // Both links must be zero to end the chain. A pair with just one zero link goes through the loop
  // once more and is refused later by checkStructure(), where disk page 0 already belongs to the
  // header.
  while (copy0 != 0 || copy1 != 0) {
    if (static_cast<std::int64_t>(chain.size()) >= filePages) {
      engineMessage(messages_, "Corrupted datafile\n", "Поврежденный файл данных\n");
      return false;
    }
    IndexPage page;
    page.content.resize(static_cast<std::size_t>(pageBytes_));
    if (!readDiskPage(copy0, page.content.data()) || !readDiskPage(copy1, other.data())) {
      engineMessage(messages_, "Unable to load index page\n", "Невозможно загрузить индексную страницу\n");
      return false;
    }
    std::uint32_t word0Copy0 = wordAt(page.content.data(), 0);
    std::uint32_t word0Copy1 = wordAt(other.data(), 0);
    // copy[] joins the disk page number with the toggle bit that copy has on disk.
    // writeIndexPage() and the log entries work from these bits, so they must match the file.
    page.copy[0] = copy0 | (word0Copy0 & kToggleBit);
    page.copy[1] = copy1 | (word0Copy1 & kToggleBit);
    if (currentCopy(word0Copy0, word0Copy1) == 1) page.content.swap(other);
    copy0 = wordAt(page.content.data(), 0) & kLinkMask;
    copy1 = wordAt(page.content.data(), 1) & kLinkMask;
    chain.push_back(std::move(page));
  }
  return true;
}

// Turns the words of one page-table page into entries. The link words get placeholders with state
// 0, which keep the numbering in step with the words and are refused by checkPage() as page
// numbers.
void HCacheManager::appendTableEntries(const IndexPage& page) {
  for (int k = 0; k < words_; ++k) {
    std::uint32_t word = wordAt(page.content.data(), k);
    if (k < kIndexLinkWords) {
      entries_.push_back({0, 0});
    } else if (word & kFreeSlotBit) {
      entries_.push_back({0, kStateSlot});
    } else {
      entries_.push_back({word, kStateSlot | kStateInUse});
    }
  }
}

// What the format promises and the rest of the store relies on, checked once
// so that a damaged or hostile file is refused instead of handing one disk
// page out twice or walking a chain forever.
bool HCacheManager::checkStructure() {
  auto corrupted = [this] {
    engineMessage(messages_, "Corrupted datafile\n", "Поврежденный файл данных\n");
    return false;
  };
  const std::int64_t fileSize = file_->size();
  if (fileSize < 0) return corrupted();
  const std::int64_t filePages = fileSize >> exponent_;
  const RootRecord& current = root();
  // Both chains have a first page; everything that appends to them links
  // from their last one.
  if (pageTable_.empty() || freeList_.empty()) return corrupted();
  // The next disk page must be past the header and no further than the end of the file, as growth
  // writes pages before a commit counts them.
  if (current.nextDiskPage == 0 || current.nextDiskPage > filePages || current.nextDiskPage >= kDiskPageLimit)
    return corrupted();
  // The number of disk pages the loaded free list has room for; a larger freeCount would make
  // freeEntry() index past the chain.
  const std::uint64_t capacity =
      static_cast<std::uint64_t>(freeList_.size()) * static_cast<std::uint64_t>(words_ - kIndexLinkWords);
  if (current.freeCount > capacity) return corrupted();

  // The bitmap must also reach log pages beyond nextDiskPage, which an interrupted commit can
  // leave there. With nextDiskPage 40 and log pages 12 and 45 the extent is 46: page 45 is
  // accepted as a log page, but a link or entry naming 45 is refused.
  std::uint32_t extent = current.nextDiskPage;
  for (std::uint32_t logPage : logPages_) extent = std::max(extent, logPage + 1);
  std::vector<bool> owned(extent, false);
  auto own = [&](std::uint32_t diskPage, bool mayLieBeyondNext) {
    if (diskPage >= extent || (!mayLieBeyondNext && diskPage >= current.nextDiskPage) || owned[diskPage]) return false;
    // Marking the page makes a second claim on it fail, whether that comes from a log page, an
    // index copy, a table entry or the free list.
    owned[diskPage] = true;
    return true;
  };
  if (!own(0, false)) return corrupted();
  for (std::uint32_t logPage : logPages_) {
    if (!own(logPage, true)) return corrupted();
  }
  for (const Chain* chain : {&pageTable_, &freeList_}) {
    for (const IndexPage& page : *chain) {
      if (!own(page.copy[0] & kLinkMask, false) || !own(page.copy[1] & kLinkMask, false)) return corrupted();
    }
  }
  for (const Entry& entry : entries_) {
    if ((entry.state & kStateInUse) && !own(entry.diskPage, false)) return corrupted();
  }
  for (std::uint32_t i = 0; i < current.freeCount; ++i) {
    if (!own(freeEntry(i), false)) return corrupted();
  }
  // The chain of free slots: only free slots, each once.
  std::uint32_t slot = current.freeSlotHead;
  // A chain that loops would run forever, so it is refused once it has taken more steps than there
  // are entries. The state must be exactly kStateSlot, which rules out link words and slots in
  // use.
  std::size_t steps = 0;
  while (slot != kEndOfSlotChain) {
    if (slot >= entries_.size() || entries_[slot].state != kStateSlot || ++steps > entries_.size()) return corrupted();
    slot = pageTableWord(slot) & kLinkMask;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Recovery

bool HCacheManager::recover() {
  // Reads the status in the first log page and decides from it. A status of written means the log
  // was complete but no index page had been switched, so the old state is intact and the mark is
  // just cleared. Switching means some toggles may have flipped and must be put back. The chain of
  // log pages is walked afterwards.
  logPages_.clear();
  logPageSet_.clear();
  // Must come before setLogStatus(), which writes to logPages_[0].
  addLogPage(header_.firstLogPage);
  std::uint8_t bytes[4];
  if (header_.firstLogPage == 0 || file_->readAt(offsetOf(header_.firstLogPage) + kLogStatusOffset, bytes, 4) != 4) {
    engineMessage(messages_, "Can't read from log\n", "Невозможно прочитать из журнала\n");
    return false;
  }
  const std::uint32_t status = load32(bytes);
  logStatusOnDisk_ = status;
  if (status == kLogStatusWritten) {
    if (!setLogStatus(kLogStatusIdle)) {
      engineMessage(messages_, "Can't write to log\n", "Невозможно записать в журнал\n");
      return false;
    }
  } else if (status == kLogStatusSwitching) {
    if (!rollbackLog()) return false;
  } else if (status != kLogStatusIdle) {
    engineMessage(messages_, "Unknown log status\n", "Неизвестный статус журнала\n");
    return false;
  }
  // Bounds the walk together with isLogPage(): a link back to a page already collected, or a chain
  // longer than the file, is damage.
  const std::int64_t filePages = std::max<std::int64_t>(file_->size(), 0) >> exponent_;
  std::uint32_t page = header_.firstLogPage;
  for (;;) {
    if (file_->readAt(offsetOf(page), bytes, 4) != 4) {
      engineMessage(messages_, "Can't read from log\n", "Невозможно прочитать из журнала\n");
      return false;
    }
    page = load32(bytes);
    if (page == 0) break;
    if (static_cast<std::int64_t>(logPages_.size()) >= filePages || isLogPage(page)) {
      engineMessage(messages_, "Corrupted datafile\n", "Поврежденный файл данных\n");
      return false;
    }
    addLogPage(page);
  }
  return true;
}

// Puts the root toggles and the toggles of the logged index pages back to their values from before
// the commit. The bits are set to fixed values rather than flipped, so a crash during the rollback
// just means that it is done again at the next opening.
bool HCacheManager::rollbackLog() {
  std::vector<std::uint8_t> page(static_cast<std::size_t>(pageBytes_));
  if (file_->readAt(offsetOf(header_.firstLogPage), page.data(), pageBytes_) != pageBytes_) {
    engineMessage(messages_, "Can't read from log\n", "Невозможно прочитать из журнала\n");
    return false;
  }
  // Word 2 packs both root toggles and the number of page-table entries; word 3 holds the number
  // of free-list entries that follow them.
  const std::uint32_t rootToggles = wordAt(page.data(), 2);
  if (!setToggleBit(0, kRootAOffset, rootToggles & kLogRootABit) ||
      !setToggleBit(0, kRootBOffset, (rootToggles << 1) & kToggleBit)) {
    return false;
  }
  const std::uint64_t pageTableCount = rootToggles & kLogCountMask;
  const std::uint64_t total = pageTableCount + wordAt(page.data(), 3);
  const std::int64_t filePages = std::max<std::int64_t>(file_->size(), 0) >> exponent_;
  // No log can hold more entries than the file has words.
  if (total > static_cast<std::uint64_t>(filePages) * static_cast<std::uint64_t>(words_)) {
    engineMessage(messages_, "Can't read log page\n", "Невозможно прочитать страницу журнала\n");
    return false;
  }
  std::vector<std::uint32_t> entries;
  entries.reserve(static_cast<std::size_t>(total));
  // Entries start at kLogFirstEntryWord in the first log page, after its status and counts, but at
  // word 1 in the pages after it, which have just the link in word 0.
  int k = kLogFirstEntryWord;
  while (entries.size() < total) {
    if (k == words_) {
      std::uint32_t next = wordAt(page.data(), 0);
      if (next == 0 || file_->readAt(offsetOf(next), page.data(), pageBytes_) != pageBytes_) {
        engineMessage(messages_, "Can't read log page\n", "Невозможно прочитать страницу журнала\n");
        return false;
      }
      k = 1;
    }
    entries.push_back(wordAt(page.data(), k++));
  }
  // The log holds page-table entries first and free-list entries after them, and positions count
  // from 0 in both groups, so they are split before the chains are walked.
  std::vector<std::uint32_t> freeListEntries(entries.begin() + static_cast<std::ptrdiff_t>(pageTableCount),
                                             entries.end());
  entries.resize(static_cast<std::size_t>(pageTableCount));
  if (!restoreChainToggles(header_.pageTable[0], header_.pageTable[1], entries) ||
      !restoreChainToggles(header_.freeList[0], header_.freeList[1], freeListEntries)) {
    return false;
  }
  // The restored toggles must be on disk before anything else is written,
  // or a later crash could mix them with a newer state.
  if (!file_->flush()) {
    engineMessage(messages_, "Can't write to file\n", "Невозможно записать в файл\n");
    return false;
  }
  return true;
}

// Walks a chain from its first pair while i counts positions, and restores a pair when the next
// log entry names its position. Entries are expected in ascending order, as commit() writes them.
bool HCacheManager::restoreChainToggles(std::uint32_t copy0, std::uint32_t copy1, std::vector<std::uint32_t>& entries) {
  const std::int64_t filePages = std::max<std::int64_t>(file_->size(), 0) >> exponent_;
  std::size_t nextEntry = 0;
  for (std::uint32_t i = 0; nextEntry < entries.size(); ++i) {
    copy0 &= kLinkMask;
    copy1 &= kLinkMask;
    // Entries past the end of the restored chain belong to index pages that
    // the interrupted commit appended; the restored chain no longer links
    // them, so there is nothing to restore.
    if ((copy0 == 0 && copy1 == 0) || i > filePages) return true;
    // Disk page 0 is the header: a pair naming it is damage, and toggling
    // there would write into the header.
    if (copy0 == 0 || copy1 == 0) {
      engineMessage(messages_, "Corrupted datafile\n", "Поврежденный файл данных\n");
      return false;
    }
    const std::uint32_t entry = entries[nextEntry];
    if ((entry & kLogPositionMask) == i) {
      if (!setToggleBit(copy0, 0, entry & kLogCopy0Bit) || !setToggleBit(copy1, 0, (entry << 1) & kToggleBit))
        return false;
      ++nextEntry;
    } else if ((entry & kLogPositionMask) < i) {
      ++nextEntry;  // out of order: a damaged log; its position has passed
      // Undoes the ++i of the loop so that the next entry is compared with the same pair. For
      // positions 3, 1 the pair at 3 is restored, and at i = 4 the entry for 1 is dropped. i is at
      // least 1 here, since no position is below 0.
      --i;
      continue;
    }
    // Read after the toggles were restored, because word 0 holds both the toggle and a link. The
    // current copy is then the one from before the commit, and its links lead along the old chain.
    std::uint8_t links0[8];
    std::uint8_t links1[8];
    if (file_->readAt(offsetOf(copy0), links0, 8) != 8 || file_->readAt(offsetOf(copy1), links1, 8) != 8) {
      engineMessage(messages_, "Can't read index page\n", "Невозможно прочитать индексную страницу\n");
      return false;
    }
    const std::uint8_t* current = currentCopy(load32(links0), load32(links1)) == 1 ? links1 : links0;
    copy0 = load32(current);
    copy1 = load32(current + 4);
  }
  return true;
}

// Replaces the toggle bit of one word on disk and keeps its other bits. The new value must already
// sit at the position of kToggleBit, which is why callers shift the second toggle of a pair left
// by one. It does not flush; rollbackLog() does so once at the end.
bool HCacheManager::setToggleBit(std::uint32_t diskPage, int offset, std::uint32_t bit) {
  std::uint8_t bytes[4];
  const std::int64_t at = offsetOf(diskPage) + offset;
  if (file_->readAt(at, bytes, 4) != 4) {
    engineMessage(messages_, "Can't read from file\n", "Невозможно прочитать из файла\n");
    return false;
  }
  store32((load32(bytes) & ~kToggleBit) | (bit & kToggleBit), bytes);
  if (file_->writeAt(at, bytes, 4) != 4) {
    engineMessage(messages_, "Can't write to file\n", "Невозможно записать в файл\n");
    return false;
  }
  return true;
}

// Writes the status and flushes it, so a caller can rely on the order of what is written before
// and after. logStatusOnDisk_ follows only once both have succeeded.
bool HCacheManager::setLogStatus(std::uint32_t status) {
  std::uint8_t bytes[4];
  store32(status, bytes);
  if (file_->writeAt(offsetOf(logPages_[0]) + kLogStatusOffset, bytes, 4) != 4 || !file_->flush()) return false;
  logStatusOnDisk_ = status;
  return true;
}

// ---------------------------------------------------------------------------
// Words of the in-memory index pages

std::uint32_t HCacheManager::pageTableWord(std::uint32_t page) const {
  // No range check here: the page must be below entries_.size(), or the position lies past the end
  // of the chain.
  return wordAt(pageTable_[pageTablePosition(page, exponent_)].content.data(),
                dataFile::pageTableWord(page, exponent_));
}

void HCacheManager::setPageTableWord(std::uint32_t page, std::uint32_t word) {
  IndexPage& index = pageTable_[pageTablePosition(page, exponent_)];
  setWordAt(index.content.data(), dataFile::pageTableWord(page, exponent_), word);
  // Without this mark commit() would neither log nor write the index page, and the change would be
  // lost.
  index.changed = true;
}

std::uint32_t HCacheManager::freeEntry(std::uint32_t i) const {
  return wordAt(freeList_[freeListPosition(i, exponent_)].content.data(), freeListWord(i, exponent_));
}

// Stores an entry without touching freeCount; callers raise or lower the count themselves and must
// make sure that the chain has room for position i.
void HCacheManager::setFreeEntry(std::uint32_t i, std::uint32_t diskPage) {
  IndexPage& index = freeList_[freeListPosition(i, exponent_)];
  setWordAt(index.content.data(), freeListWord(i, exponent_), diskPage);
  index.changed = true;
}

// The vector keeps the chain order for writing and the set answers isLogPage(), so a page has to
// enter both.
void HCacheManager::addLogPage(std::uint32_t diskPage) {
  logPages_.push_back(diskPage);
  logPageSet_.insert(diskPage);
}

// ---------------------------------------------------------------------------
// Pages

const HCacheManager::Entry* HCacheManager::checkPage(std::uint32_t page) {
  // The pointer returned goes into entries_ and may dangle once growPageTable() appends to it, so
  // it must not be kept across newPage().
  if (!file_) {
    engineMessage(messages_, "Bad database\n", "Поврежденный файл данных\n");
    return nullptr;
  }
  if (page == 0 || page >= entries_.size() ||
      (entries_[page].state & (kStateSlot | kStateInUse)) != (kStateSlot | kStateInUse)) {
    engineMessage(messages_, "Invalid page no %X\n", "Неправильный номер страницы %X\n", page);
    return nullptr;
  }
  return &entries_[page];
}

// Locks are counted, and a page locked twice needs two unlocks before its slot can be replaced.
std::uint8_t* HCacheManager::lockPage(std::uint32_t page) {
  const Entry* entry = checkPage(page);
  if (!entry) return nullptr;
  if (entry->state & kStateCached) {
    Slot& slot = slots_[entry->state & kStateSlotMask];
    // The first lock takes the slot out of the replacement chain, which is what keeps loadPage()
    // from evicting a page whose bytes a caller holds.
    if (slot.locks == 0) unlinkSlot(static_cast<int>(entry->state & kStateSlotMask));
    ++slot.locks;
    return slot.bytes.data();
  }
  return loadPage(page);
}

// Fills an unused slot if there is one, and otherwise evicts the head of the replacement chain,
// which is the slot unlocked longest ago. With no slot in either place every page is locked, and
// the call fails.
std::uint8_t* HCacheManager::loadPage(std::uint32_t page) {
  int s;
  if (!freeSlots_.empty()) {
    s = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[static_cast<std::size_t>(s)].inUse = true;
  } else if (replaceHead_ >= 0) {
    s = replaceHead_;
    Slot& victim = slots_[static_cast<std::size_t>(s)];
    // The victim is written before it leaves the chain, so if the write fails it stays cached and
    // its changes are kept.
    if (victim.dirty && !writePage(s)) return nullptr;
    unlinkSlot(s);
    // victim.page still names the old page here; slot.page is overwritten further down.
    entries_[victim.page].state &= kStateUncached;
  } else {
    engineMessage(messages_, "Can't load to cache because it's full\n",
                  "Невозможно загрузить страницу в кэш - он переполнен\n");
    return nullptr;
  }
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  slot.page = page;
  slot.locks = 1;
  slot.previous = slot.next = -1;
  slot.dirty = false;
  Entry& entry = entries_[page];
  // OR-ing in the slot number works because the slot bits of an uncached entry are zero, which
  // masking with kStateUncached ensures: 0x30000000 with slot 5 gives 0x70000005.
  entry.state |= kStateCached | static_cast<std::uint32_t>(s);
  if (readDiskPage(entry.diskPage, slot.bytes.data())) return slot.bytes.data();
  engineMessage(messages_, "Can't read %d bytes from disk\n", "Невозможно прочитать %d байт с диска\n",
                static_cast<int>(pageBytes_));
  // The slot goes back to the free ones and the entry loses its cached mark, or the next
  // lockPage() would hand out bytes that were not read.
  slot.inUse = false;
  slot.locks = 0;
  freeSlots_.push_back(s);
  entry.state &= kStateUncached;
  return nullptr;
}

bool HCacheManager::readDiskPage(std::uint32_t diskPage, std::uint8_t* bytes) {
  // In a read-only session writePage() keeps changed pages in memory instead of the file, so these
  // copies take precedence over the bytes on disk.
  if (readOnly_) {
    auto held = heldPages_.find(diskPage);
    if (held != heldPages_.end()) {
      std::memcpy(bytes, held->second.data(), static_cast<std::size_t>(pageBytes_));
      return true;
    }
  }
  const int n = file_->readAt(offsetOf(diskPage), bytes, pageBytes_);
  if (n == pageBytes_) return true;
  // A read-only session hands out pages past the end without writing them.
  if (readOnly_ && offsetOf(diskPage) >= file_->size()) {
    // Keeps the n bytes that were read and clears the rest; a negative n counts as 0.
    std::memset(bytes + std::max(n, 0), 0, static_cast<std::size_t>(pageBytes_ - std::max(n, 0)));
    return true;
  }
  return false;
}

// Unlocking a page that isn't cached or isn't locked changes nothing and still returns 1.
int HCacheManager::unlockPage(std::uint32_t page) {
  const Entry* entry = checkPage(page);
  if (!entry) return 0;
  if (!(entry->state & kStateCached)) return 1;
  const int s = static_cast<int>(entry->state & kStateSlotMask);
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  if (slot.locks == 0) return 1;
  // The last unlock puts the slot at the tail, so slots unlocked earlier are evicted first.
  if (--slot.locks == 0) appendSlot(s);
  return 1;
}

int HCacheManager::setDirty(std::uint32_t page) {
  // A read-only session gets 1 even for a page that is invalid or not cached.
  if (readOnly_) {
    // Nothing is written, but the changes must survive an eviction.
    if (file_ && page > 0 && page < entries_.size() && (entries_[page].state & kStateCached)) {
      slots_[entries_[page].state & kStateSlotMask].dirty = true;
    }
    return 1;
  }
  const Entry* entry = checkPage(page);
  if (!entry) return 0;
  if (!(entry->state & kStateCached)) {
    engineMessage(messages_, "Page is not in the cache\n", "Страницы нет в кэше\n");
    return 0;
  }
  slots_[entry->state & kStateSlotMask].dirty = true;
  return 1;
}

// Takes a slot out of the doubly linked replacement chain. Head and tail move only if they name
// this slot, so a slot that isn't in the chain leaves both alone.
void HCacheManager::unlinkSlot(int s) {
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  if (slot.previous >= 0) {
    slots_[static_cast<std::size_t>(slot.previous)].next = slot.next;
  } else if (replaceHead_ == s) {
    replaceHead_ = slot.next;
  }
  if (slot.next >= 0) {
    slots_[static_cast<std::size_t>(slot.next)].previous = slot.previous;
  } else if (replaceTail_ == s) {
    replaceTail_ = slot.previous;
  }
  slot.previous = slot.next = -1;
}

// The slot must not be in the chain already, or its neighbours would keep pointing to it from the
// old place.
void HCacheManager::appendSlot(int s) {
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  slot.previous = replaceTail_;
  slot.next = -1;
  if (replaceTail_ >= 0) {
    slots_[static_cast<std::size_t>(replaceTail_)].next = s;
  } else {
    replaceHead_ = s;
  }
  replaceTail_ = s;
}

// Decides when a disk page may be used again. A page that the last commit may refer to waits in
// releaseList_ until the next commit, because a crash before then must still find its content.
void HCacheManager::release(std::uint32_t diskPage) {
  if (readOnly_) {
    releaseList_.push_back(diskPage);
    heldPages_.erase(diskPage);
    return;
  }
  // A page that only this transaction wrote may be handed out again at once
  // where the free list has room; without this a long transaction that
  // evicts the same pages over and over grows the file by each eviction.
  RootRecord& current = root();
  // The free list isn't grown here when it is full; the page then waits in releaseList_, and
  // releaseFreed() makes the room.
  const std::uint64_t capacity =
      static_cast<std::uint64_t>(freeList_.size()) * static_cast<std::uint64_t>(words_ - kIndexLinkWords);
  if (diskPage < takenSinceCommit_.size() && takenSinceCommit_[diskPage] && current.freeCount < capacity) {
    // The number stays in takenList_, so a page taken again can be listed twice; forgetTaken()
    // then clears the same flag twice, which does no harm.
    takenSinceCommit_[diskPage] = false;
    setFreeEntry(current.freeCount, diskPage);
    ++current.freeCount;
    return;
  }
  releaseList_.push_back(diskPage);
}

void HCacheManager::markTaken(std::uint32_t diskPage) {
  if (readOnly_) return;
  // Grows with 1024 entries to spare, so that a file growing at its end doesn't resize the bitmap
  // for each page: page 5000 gives a size of 6025.
  if (diskPage >= takenSinceCommit_.size()) takenSinceCommit_.resize(static_cast<std::size_t>(diskPage) + 1 + 1024);
  if (!takenSinceCommit_[diskPage]) {
    takenSinceCommit_[diskPage] = true;
    takenList_.push_back(diskPage);
  }
}

// Clears just the flags that were set, through the list, instead of going over the whole bitmap.
// After a commit these pages belong to the committed state and may no longer be reused at once.
void HCacheManager::forgetTaken() {
  for (std::uint32_t diskPage : takenList_) {
    if (diskPage < takenSinceCommit_.size()) takenSinceCommit_[diskPage] = false;
  }
  takenList_.clear();
}

// Moves a cached page to a new disk page rather than overwriting the old one, and updates entries_
// and the page table together, as both hold the mapping.
bool HCacheManager::writePage(int s) {
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  const std::uint32_t diskPage = takeDiskPage();
  if (diskPage == 0) return false;
  Entry& entry = entries_[slot.page];
  release(entry.diskPage);
  entry.diskPage = diskPage;
  setPageTableWord(slot.page, diskPage);
  if (readOnly_) {
    heldPages_[diskPage] = slot.bytes;
  } else if (file_->writeAt(offsetOf(diskPage), slot.bytes.data(), pageBytes_) != pageBytes_) {
    engineMessage(messages_, "Can't write %d bytes to disk\n", "Невозможно записать %d байт на диск\n",
                  static_cast<int>(pageBytes_));
    // The slot stays dirty, so a later eviction or commit tries again with another disk page.
    return false;
  }
  slot.dirty = false;
  return true;
}

std::uint32_t HCacheManager::takeEndPage() {
  RootRecord& current = root();
  std::uint32_t diskPage = current.nextDiskPage;
  // Log pages that an interrupted commit took from the end of the file stay
  // in the log chain even where the restored root no longer counts them.
  while (isLogPage(diskPage)) ++diskPage;
  // Offsets must stay within what the file layer addresses.
  if (diskPage >= kDiskPageLimit || (static_cast<std::int64_t>(diskPage) + 1) << exponent_ > 0x7FFFFFFF) {
    // The end of the page has to stay within 0x7FFFFFFF bytes. With exponent 12, page 524286 still
    // fits, while page 524287 would end at 2147483648 and is refused.
    engineMessage(messages_, "No free space\n", "Недостаточно свободного места\n");
    return 0;
  }
  // Counts past skipped log pages too: with nextDiskPage 40 and log pages 40 and 41, page 42 is
  // returned and the next one is 43.
  current.nextDiskPage = diskPage + 1;
  return diskPage;
}

// Takes the last entry of the free list, after refilling an empty list from the end of the file.
// Returns 0 on failure, which can't be mistaken for a page since disk page 0 is the header.
std::uint32_t HCacheManager::takeDiskPage() {
  RootRecord& current = root();
  if (current.freeCount == 0) {
    // At least one page, and no more than one free-list page can hold: the list is empty here, so
    // the whole batch fits into its first page.
    const int batch = std::max(1, std::min(options_.growthPages, words_ - kIndexLinkWords));
    std::vector<std::uint8_t> zeros;
    if (!readOnly_) zeros.assign(static_cast<std::size_t>(pageBytes_), 0);
    for (int i = 0; i < batch; ++i) {
      const std::uint32_t diskPage = takeEndPage();
      // Pages added by earlier rounds are already counted in the free list, so a later call can
      // still use them.
      if (diskPage == 0) return 0;
      // Writing the zeros makes the file really as long as nextDiskPage says, which
      // checkStructure() demands at the next opening.
      if (!readOnly_ && file_->writeAt(offsetOf(diskPage), zeros.data(), pageBytes_) != pageBytes_) {
        engineMessage(messages_, "Unable to write page at the end of file",
                      "Невозможно записать страницу в конец файла");
        return 0;
      }
      setFreeEntry(current.freeCount, diskPage);
      ++current.freeCount;
    }
    freeList_[0].changed = true;
    // No flush of its own: nothing committed refers to the new pages, and
    // the next commit flushes them with everything else before its log
    // becomes active.
    if (!readOnly_) file_->pause(options_.growthPauseMilliseconds);
  }
  --current.freeCount;
  const std::uint32_t diskPage = freeEntry(current.freeCount);
  setFreeEntry(current.freeCount, 0);
  markTaken(diskPage);
  return diskPage;
}

bool HCacheManager::newIndexPage(Chain& chain) {
  const std::uint32_t copy0 = takeDiskPage();
  if (copy0 == 0) return false;
  const std::uint32_t copy1 = takeDiskPage();
  if (copy1 == 0) {
    // Gives the first page back, so a failure doesn't leave a disk page without an owner.
    release(copy0);
    return false;
  }
  IndexPage page;
  page.copy[0] = copy0;
  page.copy[1] = copy1;
  page.content.assign(static_cast<std::size_t>(pageBytes_), 0);
  if (!readOnly_) {
    // Copy 0 must read as zero (toggle 0) before anything links it, or
    // leftover bytes could make it the current copy.
    if (file_->writeAt(offsetOf(copy0), page.content.data(), pageBytes_) != pageBytes_) {
      engineMessage(messages_, "Unable to write new index page\n", "Невозможно записать новую индексную страницу\n");
      release(copy0);
      release(copy1);
      return false;
    }
    file_->flush();
    // The pair starts with equal toggles, so copy 0 is current. The changed mark makes the next
    // commit write the real content to copy 1 and switch to it.
    page.changed = true;
  }
  IndexPage& last = chain.back();
  std::uint8_t* links = last.content.data();
  // Only the link bits of the last page change; its toggle shares word 0 with the first link and
  // must survive.
  setWordAt(links, 0, (wordAt(links, 0) & kToggleBit) | copy0);
  setWordAt(links, 1, (wordAt(links, 1) & kToggleBit) | copy1);
  if (!readOnly_) last.changed = true;
  // Appending may move the pages of the chain, so last and links must not be used after this.
  chain.push_back(std::move(page));
  return true;
}

// Adds a page-table page and puts its slots in front of the free-slot chain. The first usable word
// links to the old head and each later word to the slot before it, so numbers are handed out from
// the highest down. With 1024 words and position 1, the head becomes 2047, which links to 2046.
bool HCacheManager::growPageTable() {
  if (!newIndexPage(pageTable_)) return false;
  const std::uint32_t position = static_cast<std::uint32_t>(pageTable_.size() - 1);
  IndexPage& page = pageTable_.back();
  const std::uint32_t base = position * static_cast<std::uint32_t>(words_);
  setWordAt(page.content.data(), kIndexLinkWords, kFreeSlotBit | root().freeSlotHead);
  for (int k = kIndexLinkWords + 1; k < words_; ++k) {
    setWordAt(page.content.data(), k, kFreeSlotBit | (base + static_cast<std::uint32_t>(k - 1)));
  }
  root().freeSlotHead = base + static_cast<std::uint32_t>(words_ - 1);
  // Comes after the free marks are set, because appendTableEntries() would take a word without
  // kFreeSlotBit for a disk page number.
  appendTableEntries(page);
  return true;
}

// Pairs a disk page with the first slot of the free chain and returns the slot number. Nothing is
// cleared here, so a reused disk page can show bytes of its earlier use when it is first locked.
std::uint32_t HCacheManager::newPage() {
  if (!file_) {
    engineMessage(messages_, "Bad database\n", "Поврежденный файл данных\n");
    return 0;
  }
  const std::uint32_t diskPage = takeDiskPage();
  if (diskPage == 0) return 0;
  if (root().freeSlotHead == kEndOfSlotChain && !growPageTable()) {
    // Nothing refers to the disk page: it returns with the next commit.
    release(diskPage);
    return 0;
  }
  const std::uint32_t page = root().freeSlotHead;
  // The next free slot is read from the table word before the following line overwrites that word
  // with the disk page.
  root().freeSlotHead = pageTableWord(page) & kLinkMask;
  setPageTableWord(page, diskPage);
  entries_[page] = {diskPage, kStateSlot | kStateInUse};
  return page;
}

// Drops the cached bytes unwritten, gives up the disk page and puts the slot at the head of the
// free chain, so the next newPage() returns the same number.
int HCacheManager::freePage(std::uint32_t page) {
  const Entry* entry = checkPage(page);
  if (!entry) return 0;
  if (entry->state & kStateCached) {
    const int s = static_cast<int>(entry->state & kStateSlotMask);
    Slot& slot = slots_[static_cast<std::size_t>(s)];
    if (slot.locks > 0) {
      engineMessage(messages_, "Can't free locked page %X\n", "Невозможно удалить заблокированную страницу %X\n", page);
      return 0;
    }
    slot.dirty = false;
    unlinkSlot(s);
    slot.inUse = false;
    freeSlots_.push_back(s);
  }
  // Must precede the line below it, which overwrites the entry that this pointer names.
  release(entry->diskPage);
  entries_[page] = {0, kStateSlot};
  setPageTableWord(page, kFreeSlotBit | root().freeSlotHead);
  root().freeSlotHead = page;
  return 1;
}

// Changes the root in memory; the word reaches the file with the next commit.
void HCacheManager::setUserWord(std::uint32_t word) {
  if (file_) root().userWord = word;
}

std::uint32_t HCacheManager::userWord() const { return file_ ? root().userWord : 0; }

// Prints the locked slots, but returns the size of the page table, link-word placeholders
// included, not the number of locks.
int HCacheManager::dumpLocks(HTextSink& sink) const {
  for (const Slot& slot : slots_) {
    if (slot.inUse && slot.locks > 0) sink.printf("CACHEMAN lock %X %d times\n", slot.page, slot.locks);
  }
  return static_cast<int>(entries_.size());
}

// ---------------------------------------------------------------------------
// Commit

int HCacheManager::failCommit() {
  // Closes the store, since the state in memory may by now be ahead of the file in ways that can't
  // be undone here. Later calls fail, and the next opening recovers from the log.
  file_.reset();
  return 0;
}

// Makes the changes since the last commit durable, or leaves the file so that recovery returns to
// the previous state. A read-only session reports success without writing.
int HCacheManager::commit() {
  if (readOnly_) return 1;
  if (!file_) {
    engineMessage(messages_, "Bad database\n", "Поврежденный файл данных\n");
    return 0;
  }
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    // A failure here leaves the store open, because the data went to new disk pages and nothing in
    // the committed state has changed.
    if (slots_[s].inUse && slots_[s].dirty && !writePage(static_cast<int>(s))) return 0;
  }
  // Has to follow the page writes, which add their old disk pages to releaseList_, and precede the
  // search for changed index pages, as it changes the free list.
  if (!releaseFreed()) return failCommit();

  // The changed index pages, page table first, each in chain order; the log
  // keeps their toggle pairs from before the switch.
  std::vector<std::uint32_t> logEntries;
  // Holds pointers into the chains, so no index page may be appended until the switch is done.
  std::vector<IndexPage*> changed;
  std::uint32_t pageTableCount = 0;
  for (Chain* chain : {&pageTable_, &freeList_}) {
    for (std::size_t i = 0; i < chain->size(); ++i) {
      IndexPage& page = (*chain)[i];
      if (!page.changed) continue;
      page.changed = false;
      changed.push_back(&page);
      logEntries.push_back((page.copy[0] & kLogCopy0Bit) | ((page.copy[1] & kToggleBit) >> 1) |
                           static_cast<std::uint32_t>(i));
    }
    if (chain == &pageTable_) pageTableCount = static_cast<std::uint32_t>(logEntries.size());
  }

  const std::uint32_t logPagesWanted = logPagesNeeded(static_cast<std::uint32_t>(logEntries.size()), exponent_);
  while (logPages_.size() < logPagesWanted) {
    // Log pages come from the end of the file rather than from takeDiskPage(), which would change
    // free-list pages after the set of changed pages was collected.
    const std::uint32_t diskPage = takeEndPage();
    if (diskPage == 0) return failCommit();
    addLogPage(diskPage);
  }

  // A rollback leaves the old log marked as switching; a new log written
  // over it must not be read with that mark after a crash.
  if (logStatusOnDisk_ != kLogStatusIdle && !setLogStatus(kLogStatusIdle)) {
    engineMessage(messages_, "Can't write to log\n", "Невозможно записать в журнал\n");
    return failCommit();
  }
  if (!writeLog(logEntries, pageTableCount)) return failCommit();
  // Status 0xFFFFFFFF may reach the disk only after the log and every data
  // page it protects: a flush in between.
  if (!file_->flush()) {
    engineMessage(messages_, "Can't write log page\n", "Невозможно записать страницу журнала\n");
    return failCommit();
  }
  // From here until the status is idle again, a crash leads to a rollback at the next opening.
  if (!setLogStatus(kLogStatusSwitching)) {
    engineMessage(messages_, "Can't write to log\n", "Невозможно записать в журнал\n");
    return failCommit();
  }
  // The order among these writes doesn't matter and they need no flush of their own: a rollback
  // resets the toggles of the whole set, and writeRoot() flushes before the status changes.
  for (IndexPage* page : changed) {
    if (!writeIndexPage(*page)) {
      engineMessage(messages_, "Can't write index page\n", "Невозможно записать индексную страницу\n");
      return failCommit();
    }
  }
  if (!writeRoot()) {
    engineMessage(messages_, "Can't write header page\n", "Невозможно записать заголовок\n");
    return failCommit();
  }
  if (!setLogStatus(kLogStatusIdle)) {
    engineMessage(messages_, "Can't write to log\n", "Невозможно записать в журнал\n");
    return failCommit();
  }
  // Durable from here on: the status 0 was flushed, so the settling pause
  // neither writes nor can undo the commit. What this commit wrote is now
  // what the next one must keep.
  forgetTaken();
  file_->pause(options_.commitPauseMilliseconds);
  return 1;
}

bool HCacheManager::releaseFreed() {
  const std::uint32_t perPage = static_cast<std::uint32_t>(words_ - kIndexLinkWords);
  // Leaves room for at least one more entry: with 1022 entries per page and one page, 1000
  // released and 22 free pages make 1022 / 1022 = 1, so a page is added. The sum is taken anew
  // each round because newIndexPage() itself takes disk pages and can refill the list.
  while ((releaseList_.size() + root().freeCount) / perPage >= freeList_.size()) {
    if (!newIndexPage(freeList_)) return false;
  }
  for (std::uint32_t diskPage : releaseList_) {
    // Added after the loop on purpose: a new index page is written at once, and it must not land
    // on a disk page that the last committed state still uses.
    setFreeEntry(root().freeCount, diskPage);
    ++root().freeCount;
  }
  releaseList_.clear();
  return true;
}

bool HCacheManager::writeLog(const std::vector<std::uint32_t>& entries, std::uint32_t pageTableCount) {
  std::vector<std::uint8_t> page(static_cast<std::size_t>(pageBytes_));
  std::size_t next = 0;
  for (std::size_t p = 0; p < logPages_.size(); ++p) {
    // The first page is written even without entries, because it carries the status and the
    // counts; later pages are written only while entries remain.
    if (p > 0 && next == entries.size()) break;
    std::fill(page.begin(), page.end(), 0);
    // Links the whole log chain, not just the pages filled this time, so that recover() still
    // finds the spare ones.
    setWordAt(page.data(), 0, p + 1 < logPages_.size() ? logPages_[p + 1] : 0);
    int k = 1;
    if (p == 0) {
      // Written, not switching: a crash now leaves the index pages untouched, and recover() just
      // clears the mark.
      setWordAt(page.data(), 1, kLogStatusWritten);
      setWordAt(page.data(), 2,
                (roots_[0].toggleWord & kToggleBit) | ((roots_[1].toggleWord & kToggleBit) >> 1) | pageTableCount);
      setWordAt(page.data(), 3, static_cast<std::uint32_t>(entries.size()) - pageTableCount);
      k = kLogFirstEntryWord;
    }
    for (; k < words_ && next < entries.size(); ++k) setWordAt(page.data(), k, entries[next++]);
    if (file_->writeAt(offsetOf(logPages_[p]), page.data(), pageBytes_) != pageBytes_) {
      engineMessage(messages_, "Can't write log page\n", "Невозможно записать страницу журнала\n");
      return false;
    }
    // Set as soon as the first page is out, so the cached status agrees with the file even if a
    // later log page fails.
    if (p == 0) logStatusOnDisk_ = kLogStatusWritten;
  }
  return true;
}

bool HCacheManager::writeIndexPage(IndexPage& page) {
  // Switch: the copy that is not current takes the new content and flips
  // its toggle so that it becomes current.
  const int target = toggleOf(page.copy[0]) == toggleOf(page.copy[1]) ? 1 : 0;
  // Equal toggles mean copy 0 is current, different ones copy 1. From 0/0 the pair goes to 0/1,
  // 1/1, 1/0 and back to 0/0 as the copies take turns, and the copy being replaced as current
  // keeps its content for a rollback.
  page.copy[target] ^= kToggleBit;
  std::uint8_t* content = page.content.data();
  // Word 0 keeps its link and takes the toggle of the copy being written, so disk and page.copy[]
  // agree.
  setWordAt(content, 0, (wordAt(content, 0) & kLinkMask) | (page.copy[target] & kToggleBit));
  return file_->writeAt(offsetOf(page.copy[target] & kLinkMask), content, pageBytes_) == pageBytes_;
}

// Copies the working root to the other record and writes that one, leaving the record of the last
// commit on disk untouched.
bool HCacheManager::writeRoot() {
  std::uint8_t bytes[kRootBytes];
  int offset;
  if (currentRoot_ == 0) {
    roots_[1] = roots_[0];
    roots_[1].toggleWord = roots_[0].toggleWord ^ kToggleBit;
    offset = kRootBOffset;
  } else {
    // Copying the toggle along makes both equal, which marks A as current; in the other branch the
    // flipped toggle makes them differ, which marks B.
    roots_[0] = roots_[1];
    offset = kRootAOffset;
  }
  const int written = 1 - currentRoot_;
  dataFile::writeRoot(roots_[written], bytes);
  // This flush also covers the index pages written just before, so they are durable before
  // commit() sets the log idle.
  if (file_->writeAt(offset, bytes, kRootBytes) != kRootBytes || !file_->flush()) return false;
  // Switched only after the flush, so root() keeps naming the old record if the write fails.
  currentRoot_ = written;
  return true;
}
