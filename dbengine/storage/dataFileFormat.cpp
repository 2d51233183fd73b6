/*
 * Converts the header page and the root records between bytes and structs, and builds the first
 * pages of a new file. The readers take whatever the bytes hold: magic, version and exponent are
 * for the caller to check. In a new file the toggles are zero, which makes root A and copy 0 of
 * each index page current, so newFilePage fills in only those.
 */
#include "dbengine/storage/dataFileFormat.h"

#include <cstring>

#include "foundation/time/storedWords.h"

namespace dataFile {

// The low byte comes first: bytes 1F 1C read as 0x1C1F.
std::uint16_t load16(const std::uint8_t* in) { return static_cast<std::uint16_t>(in[0] | in[1] << 8); }

void store16(std::uint16_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t load32(const std::uint8_t* in) { return loadLittleEndian32(in); }

void store32(std::uint32_t value, std::uint8_t* out) { storeLittleEndian32(value, out); }

Header readHeader(const std::uint8_t* bytes) {
  Header header;
  header.magic = load16(bytes + kMagicOffset);
  header.version = load16(bytes + kVersionOffset);
  // The cast keeps the sign, so a stored FFFF reads as -1, which isValidExponent refuses.
  header.exponent = static_cast<std::int16_t>(load16(bytes + kExponentOffset));
  header.firstLogPage = load32(bytes + kFirstLogPageOffset);
  header.pageTable[0] = load32(bytes + kPageTableCopy0Offset);
  header.pageTable[1] = load32(bytes + kPageTableCopy1Offset);
  header.freeList[0] = load32(bytes + kFreeListCopy0Offset);
  header.freeList[1] = load32(bytes + kFreeListCopy1Offset);
  return header;
}

void writeHeader(const Header& header, std::uint8_t* bytes) {
  // Clearing the fixed part first leaves the gaps between the fields, bytes 6 to 7 and 26 to 27,
  // as zeros.
  std::memset(bytes, 0, kFixedHeaderBytes);
  store16(header.magic, bytes + kMagicOffset);
  store16(header.version, bytes + kVersionOffset);
  store16(static_cast<std::uint16_t>(header.exponent), bytes + kExponentOffset);
  std::memcpy(bytes + kBannerOffset, kBanner, sizeof kBanner);
  store32(header.firstLogPage, bytes + kFirstLogPageOffset);
  store32(header.pageTable[0], bytes + kPageTableCopy0Offset);
  store32(header.pageTable[1], bytes + kPageTableCopy1Offset);
  store32(header.freeList[0], bytes + kFreeListCopy0Offset);
  store32(header.freeList[1], bytes + kFreeListCopy1Offset);
}

RootRecord readRoot(const std::uint8_t* bytes) {
  RootRecord root;
  root.toggleWord = load32(bytes);
  root.nextDiskPage = load32(bytes + 4);
  root.freeCount = load32(bytes + 8);
  root.freeSlotHead = load32(bytes + 12);
  root.userWord = load32(bytes + 16);
  return root;
}

// Writes exactly kRootBytes, because root B starts right where root A ends: 48 + 20 = 68.
void writeRoot(const RootRecord& root, std::uint8_t* bytes) {
  store32(root.toggleWord, bytes);
  store32(root.nextDiskPage, bytes + 4);
  store32(root.freeCount, bytes + 8);
  store32(root.freeSlotHead, bytes + 12);
  store32(root.userWord, bytes + 16);
}

// A page that is neither the header nor copy 0 of the page table stays all zero.
void newFilePage(int exponent, std::uint32_t diskPage, std::uint8_t* page) {
  const int words = pageWords(exponent);
  std::memset(page, 0, static_cast<std::size_t>(pageBytes(exponent)));
  if (diskPage == 0) {
    Header header;
    header.magic = kMagic;
    header.version = kVersion;
    header.exponent = static_cast<std::int16_t>(exponent);
    header.firstLogPage = kNewFirstLogPage;
    header.pageTable[0] = kNewPageTableCopy0;
    header.pageTable[1] = kNewPageTableCopy1;
    header.freeList[0] = kNewFreeListCopy0;
    header.freeList[1] = kNewFreeListCopy1;
    writeHeader(header, page);
    RootRecord rootA;
    rootA.nextDiskPage = kNewFilePages;
    // The free-slot chain starts at the last word of the page-table page, word 31 for exponent 7.
    rootA.freeSlotHead = static_cast<std::uint32_t>(words - 1);
    writeRoot(rootA, page + kRootAOffset);
  } else if (diskPage == kNewPageTableCopy0) {
    // The free slots chain downwards: W-1, W-2, ..., 2, end.
    setWordAt(page, kIndexLinkWords, kFreeSlotBit | kEndOfSlotChain);
    for (int k = kIndexLinkWords + 1; k < words; ++k)
      setWordAt(page, k, kFreeSlotBit | static_cast<std::uint32_t>(k - 1));
  }
}

}  // namespace dataFile
