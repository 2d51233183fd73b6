/*
 * Splits a page file into small elements of fixed size classes and into logical pages reached
 * through a page index. The master page holds the heads of the free chains and the index page
 * holds the object page lists, the start of the page index and the root; both stay locked from
 * load until releaseAll. An element address joins a store page number and a slot, while a logical
 * page number is looked up in the page index to find its store page. Changes mark pages dirty, and
 * flush commits them through the store. A failed open leaves store_ null, and calls such as alloc,
 * lock and newPage then return 0 or null.
 */
#include "dbengine/storage/HAllocManager.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "dbengine/storage/HCacheManager.h"
#include "dbengine/storage/HDataFileCreator.h"
#include "dbengine/storage/HElementWatcher.h"
#include "dbengine/storage/HPageFileOptions.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/engineErrors.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/HTextSink.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// In a page index entry this bit marks a free logical page, and the other 31 bits name the next
// free one. Element addresses stay below the same value.
constexpr std::uint32_t kFreeBit = 0x80000000u;
constexpr std::uint32_t kChainEnd = 0x7FFFFFFFu;
constexpr int kObjectHeaderBytes = 8;

// Compares the low 31 bits only, because the end mark changes as it moves through the chain:
// 0xFFFFFFFF is stored in an entry with the free bit set and comes back to the head as 0x7FFFFFFF.
// Both mean empty.
bool chainIsEmpty(std::uint32_t head) { return (head & kChainEnd) == kChainEnd; }

}  // namespace

HAllocManager::HAllocManager(const char* path, const HPageFileOptions& options, HTextSink& messages)
    : HAllocManager(std::make_unique<HCacheManager>(path, options, messages), options, messages) {}

// Takes over the store. If load fails the store is dropped again, which isOpen reports as 0.
HAllocManager::HAllocManager(std::unique_ptr<HCacheManager> store, const HPageFileOptions& options, HTextSink& messages)
    : store_(std::move(store)),
      messages_(&messages),
      lockTracking_(options.lockTracking != 0),
      readOnly_(options.readOnly != 0) {
  load();
}

void HAllocManager::load() {
  if (store_ == nullptr || !store_->isOpen()) {
    store_.reset();
    return;
  }
  // With an exponent of 12 a page has 4096 bytes and 1024 words, shift_ is 10 and elementMask_ is
  // 0x3FF. Address 0x1403 then means store page 5, slot 3.
  exponent_ = store_->exponent();
  pageSize_ = 1 << exponent_;
  wordsPerPage_ = pageSize_ / 4;
  shift_ = exponent_ - 2;
  elementMask_ = (1u << shift_) - 1;
  masterPage_ = store_->userWord();

  master_ = store_->lockPage(masterPage_);
  if (master_ == nullptr) {
    engineMessage(*messages_, "Unable to lock master page\n", "Невозможно заблокировать главную страницу\n");
    store_.reset();
    return;
  }
  // The last word of the master page names the index page. The words before it are chain heads:
  // word 0 for logical pages, word s for free elements of size class s.
  indexPage_ = wordAt(master_, wordsPerPage_ - 1);
  index_ = store_->lockPage(indexPage_);
  if (index_ == nullptr) {
    engineMessage(*messages_, "Unable to lock index page\n", "Невозможно заблокировать индексную страницу\n");
    releaseAll();
    return;
  }
  // A damaged chain may loop; a page met twice ends the open like a failed lock.
  std::unordered_set<std::uint32_t> seen;
  for (std::uint32_t page = wordAt(index_, 0); page != kNone;) {
    std::uint8_t* bytes = seen.insert(page).second ? store_->lockPage(page) : nullptr;
    if (bytes == nullptr) {
      // Emptying both lists drops the part already read, and the test after the loop then closes
      // the store. A page index known only in part would give wrong answers for the missing pages.
      pageIndexPages_.clear();
      pageIndexEntries_.clear();
      break;
    }
    pageIndexPages_.push_back(page);
    // Word 0 links to the next page of the index, so entries start at word 1. The copy keeps chain
    // order, which makes a logical page number a direct subscript into it.
    for (int k = 1; k < wordsPerPage_; ++k) pageIndexEntries_.push_back(wordAt(bytes, k));
    std::uint32_t next = wordAt(bytes, 0);
    store_->unlockPage(page);
    page = next;
  }
  if (pageIndexPages_.empty()) {
    releaseAll();
    return;
  }
  // One flag for each size class, all unset: the set of free elements of a class is built when an
  // element of that class is first freed.
  freeLoaded_.assign(static_cast<std::size_t>(wordsPerPage_ - 1), false);
}

HAllocManager::~HAllocManager() { releaseAll(); }

void HAllocManager::releaseAll() {
  if (store_ != nullptr) {
    // A tracker owns one page lock, whatever the number of element locks it counts, so one unlock
    // for each tracker is enough. The store must go last, since these unlocks need it.
    for (auto& entry : trackers_) store_->unlockPage(entry.first);
    if (index_ != nullptr) store_->unlockPage(indexPage_);
    if (master_ != nullptr) store_->unlockPage(masterPage_);
  }
  trackers_.clear();
  master_ = nullptr;
  index_ = nullptr;
  store_.reset();
}

int HAllocManager::isOpen() const { return store_ != nullptr && store_->isOpen() ? 1 : 0; }

// A free slot keeps the address of the next free element in its first word, so a class below 4
// bytes still takes 4.
int HAllocManager::slotBytesOf(int sizeClass) const { return std::max(sizeClass, 4); }

int HAllocManager::slotCountOf(int sizeClass) const {
  // A 4096-byte page of class 100 holds 4088 / 100 = 40 slots. Even the smallest slots give 1022,
  // which fits the 1024 slot numbers an address can express.
  return (pageSize_ - kObjectHeaderBytes) / slotBytesOf(sizeClass);
}

void HAllocManager::reportInvalidElement() {
  engineMessage(*messages_, "Invalid element address\n", "Неправильный номер элемента\n");
}

// On success the page is left locked and the caller must unlock it; on failure no lock remains. It
// does not tell whether the element is free or in use.
std::uint8_t* HAllocManager::lockObjectPage(std::uint32_t address, std::uint32_t& storePage, int& slot,
                                            int& sizeClass) {
  storePage = address >> shift_;
  std::uint8_t* page = store_->lockPage(storePage);
  if (page == nullptr) return nullptr;
  slot = static_cast<int>(address & elementMask_);
  // The size class of an object page never changes once the page exists, so
  // it is read and checked once; later element accesses then leave the page
  // header alone.
  std::uint32_t s = storePage < sizeClasses_.size() ? sizeClasses_[storePage] : 0;
  // Zero stands for a class not read yet, which works because a valid class is at least 1.
  if (s == 0) {
    s = wordAt(page, 0);
    // The size class comes from the file: a damaged one must not turn into
    // a slot outside the page.
    if (s < 1 || s > static_cast<std::uint32_t>(maxElementSize())) {
      reportInvalidElement();
      store_->unlockPage(storePage);
      return nullptr;
    }
    if (storePage >= sizeClasses_.size()) sizeClasses_.resize(storePage + 1, 0);
    sizeClasses_[storePage] = s;
  }
  if (slot >= slotCountOf(static_cast<int>(s))) {
    reportInvalidElement();
    store_->unlockPage(storePage);
    return nullptr;
  }
  sizeClass = static_cast<int>(s);
  return page;
}

// Checks the form of an address: nonzero, below 2^31, on a page of the expected class and within
// its slots. A freed element passes too, as the free chain is not consulted.
bool HAllocManager::isElementAddress(std::uint32_t address, int sizeClass) {
  if (address == 0 || address >= kFreeBit) return false;
  std::uint32_t storePage = 0;
  int slot = 0;
  int s = 0;
  if (lockObjectPage(address, storePage, slot, s) == nullptr) return false;
  store_->unlockPage(storePage);
  return s == sizeClass;
}

std::uint32_t HAllocManager::createObjectPage(int sizeClass) {
  const std::uint32_t p = store_->newPage();
  if (p == 0) return 0;
  // Element addresses must stay below 2^31.
  if (p >= (1u << (33 - exponent_))) {
    store_->freePage(p);
    engineMessage(*messages_, "Unable to create object page due to lack of space",
                  "Невозможно создать страницу с объектами из-за недостатка свободного места");
    return 0;
  }
  std::uint8_t* page = store_->lockPage(p);
  if (page == nullptr) {
    store_->freePage(p);
    return 0;
  }
  std::memset(page, 0, static_cast<std::size_t>(pageSize_));
  setWordAt(page, 0, static_cast<std::uint32_t>(sizeClass));
  if (p >= sizeClasses_.size()) sizeClasses_.resize(p + 1, 0);
  sizeClasses_[p] = static_cast<std::uint32_t>(sizeClass);
  // Puts the new page at the front of the list of object pages of this class, whose head is in the
  // index page.
  setWordAt(page, 1, wordAt(index_, sizeClass));
  setWordAt(index_, sizeClass, p);
  store_->setDirty(indexPage_);
  const int n = slotCountOf(sizeClass);
  const int slotBytes = slotBytesOf(sizeClass);
  const std::uint32_t base = p << shift_;
  for (int k = 0; k < n; ++k) {
    std::uint8_t* element = page + kObjectHeaderBytes + k * slotBytes;
    // Slot 0 links to the old chain head and each later slot to the one before it. Three slots
    // give the chain 2, 1, 0, old head, so alloc hands out the highest slot first.
    setWordAt(element, 0, k == 0 ? wordAt(master_, sizeClass) : base | static_cast<std::uint32_t>(k - 1));
  }
  setWordAt(master_, sizeClass, base | static_cast<std::uint32_t>(n - 1));
  // Once the free set of a class is loaded it is not read from the chain again, so the new slots
  // must be added here. Otherwise freeing one of them before it was allocated would go unnoticed.
  if (freeLoaded_[static_cast<std::size_t>(sizeClass)])
    for (int k = 0; k < n; ++k) setFreeElement(base | static_cast<std::uint32_t>(k), true);
  store_->setDirty(masterPage_);
  store_->setDirty(p);
  store_->unlockPage(p);
  return p;
}

// Takes the first element off the free chain of its size class, adding an object page when the
// chain is empty. The element comes back zeroed and unlocked; 0 means failure.
std::uint32_t HAllocManager::alloc(int size) {
  if (store_ == nullptr) return 0;
  if (size < 1 || size > maxElementSize()) {
    engineMessage(*messages_, "Invalid allocation size %d\n", "Неправильный размер запроса памяти %d", size);
    return 0;
  }
  if (wordAt(master_, size) == kNone && createObjectPage(size) == 0) return 0;
  const std::uint32_t a = wordAt(master_, size);
  std::uint32_t storePage = 0;
  int slot = 0;
  int s = 0;
  // The head comes from the file, so its range is tested before it is split into page and slot.
  std::uint8_t* page = a < kFreeBit ? lockObjectPage(a, storePage, slot, s) : nullptr;
  if (page == nullptr || s != size) {
    // A free chain that leads outside its size class is damage, not an element.
    if (page != nullptr) store_->unlockPage(storePage);
    // When lockObjectPage was tried and returned null, no second message is added here.
    if (page != nullptr || a >= kFreeBit) reportInvalidElement();
    return 0;
  }
  std::uint8_t* element = page + kObjectHeaderBytes + slot * slotBytesOf(s);
  // The link must be read before the slot is cleared, because it lies in the slot's first word.
  setWordAt(master_, size, wordAt(element, 0));
  std::memset(element, 0, static_cast<std::size_t>(slotBytesOf(s)));
  if (freeLoaded_[static_cast<std::size_t>(size)]) setFreeElement(a, false);
  if (watcher_ != nullptr) watcher_->elementChanged(a);
  store_->setDirty(masterPage_);
  store_->setDirty(storePage);
  store_->unlockPage(storePage);
  return a;
}

void HAllocManager::setFreeElement(std::uint32_t address, bool free) {
  // One bit for each address, 64 to a word: address 0x1403 is bit 3 of word 0x50.
  const std::size_t word = address >> 6;
  if (word >= freeBits_.size()) {
    // An address past the end already counts as not free, so clearing it needs no storage.
    if (!free) return;
    // At least doubling keeps the number of resizes small when addresses rise steadily.
    freeBits_.resize(std::max(word + 1, freeBits_.size() * 2), 0);
  }
  const std::uint64_t bit = std::uint64_t{1} << (address & 63);
  freeBits_[word] = free ? freeBits_[word] | bit : freeBits_[word] & ~bit;
}

// Walks the free chain of one class once and marks its elements. Afterwards alloc, free and
// createObjectPage keep the bits in step with the chain.
bool HAllocManager::loadFreeSet(int sizeClass) {
  if (freeLoaded_[static_cast<std::size_t>(sizeClass)]) return true;
  std::vector<std::uint32_t> loaded;
  auto fail = [&] {
    // Takes back the marks of this walk. Left in place, they would make the next attempt mistake
    // its first element for a repeated one.
    for (std::uint32_t a : loaded) setFreeElement(a, false);
    reportInvalidElement();
    return false;
  };
  for (std::uint32_t a = wordAt(master_, sizeClass); a != kNone;) {
    std::uint32_t storePage = 0;
    int slot = 0;
    int s = 0;
    // An address already marked free means that the chain loops or runs into another one. Stopping
    // there also guarantees that the walk ends.
    std::uint8_t* page = a < kFreeBit && !isFreeElement(a) ? lockObjectPage(a, storePage, slot, s) : nullptr;
    if (page == nullptr || s != sizeClass) {
      if (page != nullptr) store_->unlockPage(storePage);
      return fail();
    }
    loaded.push_back(a);
    setFreeElement(a, true);
    a = wordAt(page + kObjectHeaderBytes + slot * slotBytesOf(s), 0);
    store_->unlockPage(storePage);
  }
  freeLoaded_[static_cast<std::size_t>(sizeClass)] = true;
  return true;
}

// Puts the element at the front of the free chain of its class, so the next alloc of that size
// returns it. With lock tracking on, an element that is still locked is refused.
int HAllocManager::free(std::uint32_t address) {
  if (store_ == nullptr) return 0;
  std::uint32_t storePage = 0;
  int slot = 0;
  int s = 0;
  std::uint8_t* page = lockObjectPage(address, storePage, slot, s);
  if (page == nullptr) return 0;
  int result = 0;
  if (lockTracking_) {
    auto found = trackers_.find(storePage);
    if (found != trackers_.end() && found->second->lockCount(slot) != 0) {
      engineMessage(*messages_, "Unable to delete locked element %X\n",
                    "Невозможно удалить заблокированный элемент %X\n", address);
      store_->unlockPage(storePage);
      return 0;
    }
  }
  // Freeing an element twice would thread it into the free chain twice and
  // later hand it to two owners.
  store_->unlockPage(storePage);
  if (!loadFreeSet(s)) return 0;
  page = lockObjectPage(address, storePage, slot, s);
  if (page == nullptr) return 0;
  if (isFreeElement(address)) {
    reportInvalidElement();
  } else {
    // The link overwrites the first four bytes of the element, so its old contents are lost from
    // here on.
    setWordAt(page + kObjectHeaderBytes + slot * slotBytesOf(s), 0, wordAt(master_, s));
    setWordAt(master_, s, address);
    setFreeElement(address, true);
    if (watcher_ != nullptr) watcher_->elementChanged(address);
    store_->setDirty(masterPage_);
    store_->setDirty(storePage);
    result = 1;
  }
  store_->unlockPage(storePage);
  return result;
}

// The returned pointer relies on a page lock that stays in place until unlock is called for the
// same address. With tracking, elements of one page share a single page lock: locking two of them
// keeps the first page lock, gives back the second and counts each slot.
std::uint8_t* HAllocManager::lock(std::uint32_t address, int* sizeClass) {
  if (store_ == nullptr) return nullptr;
  std::uint32_t storePage = 0;
  int slot = 0;
  int s = 0;
  std::uint8_t* page = lockObjectPage(address, storePage, slot, s);
  if (page == nullptr) return nullptr;
  if (lockTracking_) {
    auto found = trackers_.find(storePage);
    if (found == trackers_.end()) {
      // The page lock just taken becomes the tracker's.
      found = trackers_.emplace(storePage, std::make_unique<HLockTracker>(storePage, page, wordsPerPage_)).first;
    } else {
      store_->unlockPage(storePage);
    }
    found->second->addLock(slot);
  }
  // Passing null for sizeClass is allowed when the caller has no use for it.
  if (sizeClass != nullptr) *sizeClass = s;
  return page + kObjectHeaderBytes + slot * slotBytesOf(s);
}

int HAllocManager::unlock(std::uint32_t address) {
  if (store_ == nullptr) return 0;
  // Without lock tracking an unlock only lets go of the page lock that lock
  // left; once the page's size class is known the address is checked without
  // locking the page again.
  if (const std::uint32_t storePage = address >> shift_;
      !lockTracking_ && storePage < sizeClasses_.size() && sizeClasses_[storePage] != 0) {
    if (static_cast<int>(address & elementMask_) >= slotCountOf(static_cast<int>(sizeClasses_[storePage]))) {
      reportInvalidElement();
      return 0;
    }
    // This releases the lock that lock took, since no lock was added on this path.
    return store_->unlockPage(storePage);
  }
  std::uint32_t storePage = 0;
  int slot = 0;
  int s = 0;
  if (lockObjectPage(address, storePage, slot, s) == nullptr) return 0;
  int result = 1;
  if (!lockTracking_) {
    // Without tracking two page locks are open at this point, one from lock and one from
    // lockObjectPage above. This drops the first and the unlock at the end drops the second.
    store_->unlockPage(storePage);
  } else if (auto found = trackers_.find(storePage); found != trackers_.end()) {
    // An unlock without its lock would release the page under the other
    // holders of its elements.
    if (!found->second->removeLock(slot)) {
      reportInvalidElement();
      result = 0;
    } else if (found->second->totalLocks() == 0) {
      // When the last element lock of the page goes, the page lock held by the tracker goes with
      // it. The lock taken by this call is still released below.
      store_->unlockPage(storePage);
      trackers_.erase(found);
    }
  }
  store_->unlockPage(storePage);
  return result;
}

int HAllocManager::setDirty(std::uint32_t address) {
  if (store_ == nullptr) return 0;
  if (watcher_ != nullptr) watcher_->elementChanged(address);
  // Dirtiness is kept for whole store pages, so the slot part of the address is dropped.
  return store_->setDirty(address >> shift_);
}

int HAllocManager::elementSize(std::uint32_t address) {
  if (store_ == nullptr) return 0;
  std::uint32_t storePage = 0;
  int slot = 0;
  int s = 0;
  if (lockObjectPage(address, storePage, slot, s) == nullptr) return 0;
  store_->unlockPage(storePage);
  // The class is the size that was asked of alloc, not the room taken: an element allocated with 2
  // bytes gives 2 although its slot has 4.
  return s;
}

int HAllocManager::flush() { return store_ != nullptr ? store_->commit() : 0; }

bool HAllocManager::pageIndexPosition(std::uint32_t page, std::uint32_t& indexPage, int& word) const {
  const std::uint32_t perPage = static_cast<std::uint32_t>(wordsPerPage_ - 1);
  // With 1024 words there are 1023 entries to an index page. Logical page 1022 is word 1023 of the
  // first index page, and 1023 is word 1 of the second.
  const std::uint32_t position = page / perPage;
  if (position >= pageIndexPages_.size()) return false;
  indexPage = pageIndexPages_[position];
  word = static_cast<int>(page % perPage) + 1;
  return true;
}

// Extends the page index by one page and threads its entries into the chain of free logical pages.
// Both pages are locked before anything is written, so a failure up to that point leaves the old
// chain intact.
int HAllocManager::addPageIndexPage() {
  const std::uint32_t last = pageIndexPages_.back();
  std::uint8_t* lastBytes = store_->lockPage(last);
  if (lastBytes == nullptr) {
    engineMessage(*messages_, "Unable to lock last index page\n",
                  "Невозможно заблокировать последнюю индексную страницу\n");
    return 0;
  }
  const std::uint32_t p = store_->newPage();
  if (p == 0) {
    engineMessage(*messages_, "Unable to create new index page\n", "Невозможно создать новую индексную страницу\n");
    store_->unlockPage(last);
    return 0;
  }
  std::uint8_t* bytes = store_->lockPage(p);
  if (bytes == nullptr) {
    engineMessage(*messages_, "Unable to lock new index page\n", "Невозможно создать новую индексную страницу\n");
    store_->freePage(p);
    store_->unlockPage(last);
    return 0;
  }
  const std::uint32_t m = static_cast<std::uint32_t>(pageIndexPages_.size());
  const std::uint32_t w = static_cast<std::uint32_t>(wordsPerPage_);
  setWordAt(lastBytes, 0, p);
  setWordAt(bytes, 0, kNone);
  // The first new entry links to the old head, and each later entry to the one before it. For the
  // second index page with 1024 words, the new numbers are 1023 to 2045 and the head becomes 2045.
  setWordAt(bytes, 1, wordAt(master_, 0) | kFreeBit);
  for (std::uint32_t k = 2; k < w; ++k) setWordAt(bytes, static_cast<int>(k), (m * (w - 1) + k - 2) | kFreeBit);
  setWordAt(master_, 0, m * (w - 1) + w - 2);
  // The copy in memory must grow in the same order as the page list, or later lookups would hit
  // the wrong entries.
  for (std::uint32_t k = 1; k < w; ++k) pageIndexEntries_.push_back(wordAt(bytes, static_cast<int>(k)));
  store_->setDirty(p);
  store_->unlockPage(p);
  store_->setDirty(last);
  store_->unlockPage(last);
  store_->setDirty(masterPage_);
  pageIndexPages_.push_back(p);
  return 1;
}

void HAllocManager::reportInvalidPage(std::uint32_t page) {
  engineMessage(*messages_, "Invalid page number %X\n", "Неправильный номер страницы %X\n", page);
}

// Gives back the page index page locked, and the caller has to unlock it. On null a message has
// been written and no lock is held.
std::uint8_t* HAllocManager::lockIndexEntry(std::uint32_t page, std::uint32_t& indexPage, int& word) {
  if (!pageIndexPosition(page, indexPage, word)) {
    reportInvalidPage(page);
    return nullptr;
  }
  std::uint8_t* bytes = store_->lockPage(indexPage);
  if (bytes == nullptr)
    engineMessage(*messages_, "Unable to lock index page\n", "Невозможно заблокировать индексную страницу\n");
  return bytes;
}

// Takes the first free logical number and ties it to a new store page. The caller gets the logical
// number, which the other page calls translate back.
std::uint32_t HAllocManager::newPage() {
  if (store_ == nullptr) return 0;
  if (chainIsEmpty(wordAt(master_, 0)) && addPageIndexPage() == 0) return 0;
  const std::uint32_t n = wordAt(master_, 0);
  std::uint32_t indexPage = 0;
  int word = 0;
  std::uint8_t* bytes = lockIndexEntry(n, indexPage, word);
  if (bytes == nullptr) return 0;
  const std::uint32_t entry = wordAt(bytes, word);
  // A chain entry that is in use means the free chain is damaged; handing it
  // out would give one store page to two owners.
  if ((entry & kFreeBit) == 0) {
    reportInvalidPage(n);
    store_->unlockPage(indexPage);
    return 0;
  }
  // The store page is obtained before the chain is changed, so a failure here leaves the number
  // free for a later call.
  const std::uint32_t storePage = store_->newPage();
  if (storePage == 0) {
    engineMessage(*messages_, "Unable to create page\n", "Невозможно создать страницу\n");
    store_->unlockPage(indexPage);
    return 0;
  }
  // An entry in use holds the plain store page number, so the link to the next free number must be
  // saved in the head before it is overwritten.
  setWordAt(master_, 0, entry & ~kFreeBit);
  setWordAt(bytes, word, storePage);
  pageIndexEntries_[n] = storePage;
  store_->setDirty(indexPage);
  store_->unlockPage(indexPage);
  store_->setDirty(masterPage_);
  return n;
}

// Returns the store page and makes the logical number the first one newPage will reuse. A number
// that is already free is refused, since freeing it again would close the chain into a loop.
int HAllocManager::freePage(std::uint32_t page) {
  if (store_ == nullptr) return 0;
  std::uint32_t indexPage = 0;
  int word = 0;
  std::uint8_t* bytes = lockIndexEntry(page, indexPage, word);
  if (bytes == nullptr) return 0;
  const std::uint32_t entry = wordAt(bytes, word);
  if ((entry & kFreeBit) != 0) {
    reportInvalidPage(page);
    store_->unlockPage(indexPage);
    return 0;
  }
  // Freed first: if the store refuses, the entry still points to its page and stays in use.
  if (store_->freePage(entry) == 0) {
    store_->unlockPage(indexPage);
    return 0;
  }
  setWordAt(bytes, word, wordAt(master_, 0) | kFreeBit);
  pageIndexEntries_[page] = wordAt(bytes, word);
  setWordAt(master_, 0, page);
  store_->setDirty(indexPage);
  store_->unlockPage(indexPage);
  store_->setDirty(masterPage_);
  return 1;
}

// Common path for locking, unlocking and marking a logical page. The result is a page address for
// kLock and an integer for the other modes, so it travels as an integer wide enough for both; 0 is
// failure in either case.
std::uintptr_t HAllocManager::logicalPageOp(std::uint32_t page, PageMode mode) {
  if (store_ == nullptr) return 0;
  if (page >= pageIndexEntries_.size()) {
    reportInvalidPage(page);
    return 0;
  }
  // The entry comes from the in-memory copy of the page index, which newPage
  // and freePage keep equal to the pages: the lookup of every page access
  // then costs no lock of a page-index page.
  const std::uint32_t entry = pageIndexEntries_[page];
  if ((entry & kFreeBit) != 0) {
    engineMessage(*messages_, "Invalid page number %X: free page\n",
                  "Неправильный номер страницы %X: свободная страница\n", page);
    return 0;
  }
  switch (mode) {
    case PageMode::kLock: return reinterpret_cast<std::uintptr_t>(store_->lockPage(entry));
    case PageMode::kUnlock: return static_cast<std::uintptr_t>(store_->unlockPage(entry));
    case PageMode::kDirty: return static_cast<std::uintptr_t>(store_->setDirty(entry));
  }
  engineMessage(*messages_, "Internal error\n", "Внутренняя ошибка\n");
  return 0;
}

std::uint8_t* HAllocManager::lockPage(std::uint32_t page) {
  return reinterpret_cast<std::uint8_t*>(logicalPageOp(page, PageMode::kLock));
}

int HAllocManager::unlockPage(std::uint32_t page) { return logicalPageOp(page, PageMode::kUnlock) != 0 ? 1 : 0; }

int HAllocManager::setPageDirty(std::uint32_t page) { return logicalPageOp(page, PageMode::kDirty) != 0 ? 1 : 0; }

void HAllocManager::setRoot(std::uint32_t page) {
  if (store_ == nullptr) return;
  // The root sits in the last word of the index page, which is already locked, so no further page
  // is needed. It is marked dirty here and committed by flush.
  setWordAt(index_, wordsPerPage_ - 1, page);
  store_->setDirty(indexPage_);
}

std::uint32_t HAllocManager::root() const { return store_ != nullptr ? wordAt(index_, wordsPerPage_ - 1) : 0; }

// Writes one line for each element with a nonzero lock count, and none when tracking is off. The
// return value is the number of entries in a page index page and does not depend on the locks.
int HAllocManager::dumpLocks(HTextSink& sink) {
  if (lockTracking_) {
    for (const auto& entry : trackers_) {
      const HLockTracker& tracker = *entry.second;
      for (int k = 0; k < tracker.slotCount(); ++k) {
        if (tracker.lockCount(k) == 0) continue;
        // Rebuilds the full element address from page and slot, the reverse of the split in
        // lockObjectPage.
        sink.printf("ALLOCMAN Lock %X(%X:%X) = %d\n", (tracker.storePage() << shift_) | static_cast<std::uint32_t>(k),
                    tracker.storePage(), k, static_cast<int>(tracker.lockCount(k)));
      }
    }
  }
  return wordsPerPage_ - 1;
}
