#pragma once

#include <cstdint>

// The byte layout of a TESSEL data file at the level of the page store: the
// header page, the two alternating root records, the paired index pages of
// the page table and the free list, and the commit log. Every field is read
// and written at its offset with the little-endian helpers; nothing here
// knows about caching.
namespace dataFile {

constexpr std::uint16_t kMagic = 0x1C1F;
constexpr std::uint16_t kVersion = 0x0101;
constexpr int kMinExponent = 7;
constexpr int kMaxExponent = 20;
constexpr char kBanner[] = "Pelorin DB Engine";  // 17 characters and the NUL

// Header page offsets.
constexpr int kMagicOffset = 0;
constexpr int kVersionOffset = 2;
constexpr int kExponentOffset = 4;
constexpr int kBannerOffset = 8;
constexpr int kFirstLogPageOffset = 28;
constexpr int kPageTableCopy0Offset = 32;
constexpr int kPageTableCopy1Offset = 36;
constexpr int kFreeListCopy0Offset = 40;
constexpr int kFreeListCopy1Offset = 44;
constexpr int kFixedHeaderBytes = 48;  // written once, at creation
constexpr int kRootAOffset = 48;
constexpr int kRootBOffset = 68;
constexpr int kRootBytes = 20;

// Bit 31 of a root record's first word and of word 0 of an index-page copy.
constexpr std::uint32_t kToggleBit = 0x80000000u;
constexpr std::uint32_t kLinkMask = 0x7FFFFFFFu;
// A page-table word with bit 31 set is a free slot; the rest links the chain.
constexpr std::uint32_t kFreeSlotBit = 0x80000000u;
constexpr std::uint32_t kEndOfSlotChain = 0x7FFFFFFFu;
// Disk page numbers stay below this.
constexpr std::uint32_t kDiskPageLimit = 0x1FFFFFFFu;
// Words 0 and 1 of an index page are its links; entries start at word 2.
constexpr int kIndexLinkWords = 2;

// The log: word 1 of the first log page is the status; word 2 carries the
// root toggles before the commit and the page-table count, word 3 the
// free-list count.
constexpr int kLogStatusOffset = 4;
constexpr int kLogFirstEntryWord = 4;
constexpr std::uint32_t kLogStatusIdle = 0;
constexpr std::uint32_t kLogStatusWritten = 0x77777777u;
constexpr std::uint32_t kLogStatusSwitching = 0xFFFFFFFFu;
constexpr std::uint32_t kLogRootABit = 0x80000000u;
constexpr std::uint32_t kLogRootBBit = 0x40000000u;
constexpr std::uint32_t kLogCountMask = 0x3FFFFFFFu;
// In a log entry: the toggle bits of copy 0 (31) and copy 1 (30).
constexpr std::uint32_t kLogCopy0Bit = 0x80000000u;
constexpr std::uint32_t kLogCopy1Bit = 0x40000000u;
constexpr std::uint32_t kLogPositionMask = 0x3FFFFFFFu;

// The pages of a new file.
constexpr std::uint32_t kNewPageTableCopy0 = 1;
constexpr std::uint32_t kNewPageTableCopy1 = 2;
constexpr std::uint32_t kNewFreeListCopy0 = 3;
constexpr std::uint32_t kNewFreeListCopy1 = 4;
constexpr std::uint32_t kNewFirstLogPage = 5;
constexpr std::uint32_t kNewFilePages = 6;

inline int pageBytes(int exponent) { return 1 << exponent; }
inline int pageWords(int exponent) { return 1 << (exponent - 2); }
inline bool isValidExponent(int exponent) { return exponent >= kMinExponent && exponent <= kMaxExponent; }

std::uint16_t load16(const std::uint8_t* in);
void store16(std::uint16_t value, std::uint8_t* out);
std::uint32_t load32(const std::uint8_t* in);
void store32(std::uint32_t value, std::uint8_t* out);
// Word k of a page.
inline std::uint32_t wordAt(const std::uint8_t* page, int k) { return load32(page + 4 * k); }
inline void setWordAt(std::uint8_t* page, int k, std::uint32_t value) { store32(value, page + 4 * k); }

// The fixed part of the header page.
struct Header {
  std::uint16_t magic = 0;
  std::uint16_t version = 0;
  std::int16_t exponent = 0;
  std::uint32_t firstLogPage = 0;
  std::uint32_t pageTable[2] = {0, 0};
  std::uint32_t freeList[2] = {0, 0};
};
Header readHeader(const std::uint8_t* bytes);  // the first 48 bytes
void writeHeader(const Header& header, std::uint8_t* bytes);

struct RootRecord {
  std::uint32_t toggleWord = 0;  // bit 31 the toggle, the rest 0
  std::uint32_t nextDiskPage = 0;
  std::uint32_t freeCount = 0;
  std::uint32_t freeSlotHead = 0;
  std::uint32_t userWord = 0;
  bool toggle() const { return (toggleWord & kToggleBit) != 0; }
};
RootRecord readRoot(const std::uint8_t* bytes);  // 20 bytes
void writeRoot(const RootRecord& root, std::uint8_t* bytes);

// Equal toggles make A current, different ones B.
inline bool rootBIsCurrent(std::uint32_t toggleWordA, std::uint32_t toggleWordB) {
  return ((toggleWordA ^ toggleWordB) & kToggleBit) != 0;
}
// Equal toggles in word 0 of the two copies make copy 0 current.
inline int currentCopy(std::uint32_t word0Copy0, std::uint32_t word0Copy1) {
  return ((word0Copy0 ^ word0Copy1) & kToggleBit) != 0 ? 1 : 0;
}

// Where store page n lives in the page-table chain.
inline std::uint32_t pageTablePosition(std::uint32_t storePage, int exponent) { return storePage >> (exponent - 2); }
inline int pageTableWord(std::uint32_t storePage, int exponent) {
  return static_cast<int>(storePage & static_cast<std::uint32_t>(pageWords(exponent) - 1));
}
// Store pages whose word would be a link word do not exist.
inline bool isStorePageNumber(std::uint32_t storePage, int exponent) {
  return pageTableWord(storePage, exponent) >= kIndexLinkWords;
}
// Where free-list entry i lives in the free-list chain.
inline std::uint32_t freeListPosition(std::uint32_t entry, int exponent) {
  return entry / static_cast<std::uint32_t>(pageWords(exponent) - kIndexLinkWords);
}
inline int freeListWord(std::uint32_t entry, int exponent) {
  return static_cast<int>(entry % static_cast<std::uint32_t>(pageWords(exponent) - kIndexLinkWords)) + kIndexLinkWords;
}
// Log pages needed for a commit of k changed index pages: the first page's
// three header words count as entries, every page gives W-1 words.
inline std::uint32_t logPagesNeeded(std::uint32_t changedIndexPages, int exponent) {
  std::uint32_t perPage = static_cast<std::uint32_t>(pageWords(exponent) - 1);
  return (changedIndexPages + 3 + perPage - 1) / perPage;
}

// Disk page `diskPage` (0 to 5) of a new file with that exponent; `page`
// holds one page.
void newFilePage(int exponent, std::uint32_t diskPage, std::uint8_t* page);

}  // namespace dataFile
