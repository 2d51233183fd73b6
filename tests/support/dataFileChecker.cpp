/*
 * Checks the whole image of a data file in memory and collects its structure in a CheckedDataFile.
 * The header comes first, since it gives the page size, the current root and the starts of the
 * chains; then the log, page-table and free-list chains are walked. Every disk page in use must
 * have exactly one owner, and the free slots must form one chain. The first contradiction ends the
 * check, with its text in problem beside what was gathered so far.
 */
#include "tests/support/dataFileChecker.h"

#include <set>

#include "foundation/time/storedWords.h"

namespace {
// Holds a reference, so the image must outlive it. A partial last page is dropped: 300 bytes with
// exponent 7 make 2 pages. Page 0 is the header, so has refuses it as a link. word checks nothing;
// callers test the page first.
struct Reader {
  const std::vector<std::uint8_t>& image;
  int exponent;
  std::uint64_t pages() const { return image.size() >> exponent; }
  bool has(std::uint64_t page) const { return page > 0 && page < pages(); }
  std::uint32_t word(std::uint64_t page, std::uint64_t k) const {
    return loadLittleEndian32(image.data() + (page << exponent) + 4 * k);
  }
};

// Walks a paired index-page chain from the header pair; each element is the
// pair of disk pages and the current copy.
bool walkChain(const Reader& r, std::uint32_t copy0, std::uint32_t copy1, std::vector<std::uint32_t>& copies,
               std::vector<std::uint32_t>& current, std::string& problem, const char* name) {
  std::set<std::uint32_t> seen;
  // A pair with just one zero link still enters the loop and is refused as leaving the file.
  while ((copy0 & 0x7FFFFFFFu) != 0 || (copy1 & 0x7FFFFFFFu) != 0) {
    copy0 &= 0x7FFFFFFFu;
    copy1 &= 0x7FFFFFFFu;
    if (!r.has(copy0) || !r.has(copy1)) {
      problem = std::string(name) + " chain leaves the file";
      return false;
    }
    // Also refuses a pair that names the same page twice.
    if (!seen.insert(copy0).second || !seen.insert(copy1).second) {
      problem = std::string(name) + " chain has a cycle";
      return false;
    }
    copies.push_back(copy0);
    copies.push_back(copy1);
    // Equal top bits make copy 0 current, different ones copy 1: 1 and 0 choose copy 1. Only the
    // current copy's links are followed.
    bool toggle0 = (r.word(copy0, 0) >> 31) != 0;
    bool toggle1 = (r.word(copy1, 0) >> 31) != 0;
    std::uint32_t page = toggle0 == toggle1 ? copy0 : copy1;
    current.push_back(page);
    copy0 = r.word(page, 0);
    copy1 = r.word(page, 1);
  }
  return true;
}
}  // namespace

// Empty for a store page without an entry. Pass the image that was checked, and only after a check
// without a problem, since entries are stored before their range is judged.
std::vector<std::uint8_t> CheckedDataFile::pageBytes(const std::vector<std::uint8_t>& image,
                                                     std::uint32_t storePage) const {
  auto it = storePages.find(storePage);
  if (it == storePages.end()) return {};
  std::size_t start = static_cast<std::size_t>(it->second) << exponent;
  return std::vector<std::uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(start),
                                   image.begin() + static_cast<std::ptrdiff_t>(start + (std::size_t{1} << exponent)));
}

CheckedDataFile checkDataFile(const std::vector<std::uint8_t>& image) {
  CheckedDataFile out;
  auto fail = [&out](const std::string& problem) {
    out.problem = problem;
    return out;
  };
  // The furthest word read from the header is at 68 + 16 = 84 and ends at byte 88.
  if (image.size() < 88) return fail("file shorter than the header");
  if (image[0] != 0x1F || image[1] != 0x1C || image[2] != 0x01 || image[3] != 0x01) return fail("bad magic or version");
  int exponent = image[4] | image[5] << 8;
  if (exponent < 7 || exponent > 20) return fail("bad page size");
  out.exponent = exponent;
  Reader r{image, exponent};
  const std::uint64_t words = std::uint64_t{1} << (exponent - 2);
  // A crash while the file grew may leave a part of its last page; only
  // whole pages count.
  if (std::string(reinterpret_cast<const char*>(image.data() + 8)) != "Pelorin DB Engine") return fail("banner");

  auto headerWord = [&image](int offset) { return loadLittleEndian32(image.data() + offset); };
  // The same rule as for page copies: equal top bits choose the root at 48, different ones the
  // root at 68.
  bool bCurrent = ((headerWord(48) ^ headerWord(68)) >> 31) != 0;
  int root = bCurrent ? 68 : 48;
  out.nextDiskPage = headerWord(root + 4);
  out.freeCount = headerWord(root + 8);
  std::uint32_t slotHead = headerWord(root + 12);
  out.userWord = headerWord(root + 16);
  if (out.nextDiskPage > r.pages()) return fail("next disk page past the end of the file");

  // Log chain.
  std::uint32_t logPage = headerWord(28);
  std::set<std::uint32_t> logSeen;
  while (logPage != 0) {
    if (!r.has(logPage)) return fail("log chain leaves the file");
    if (!logSeen.insert(logPage).second) return fail("log chain has a cycle");
    out.logPages.push_back(logPage);
    logPage = r.word(logPage, 0);
  }
  if (out.logPages.empty()) return fail("no log page");
  out.logStatus = r.word(out.logPages[0], 1);

  std::vector<std::uint32_t> tableCopies, tableCurrent, freeCopies, freeCurrent;
  // walkChain has already written the problem into out, so fail is not needed.
  if (!walkChain(r, headerWord(32), headerWord(36), tableCopies, tableCurrent, out.problem, "page table")) return out;
  if (!walkChain(r, headerWord(40), headerWord(44), freeCopies, freeCurrent, out.problem, "free list")) return out;

  std::vector<int> owners(static_cast<std::size_t>(r.pages()), 0);
  std::string doubleOwner;
  // Keeps only the first problem, reported after all owners are counted. Returning early keeps a
  // bad page from indexing owners. Log pages may lie past the next disk page, but not outside the
  // file.
  auto own = [&](std::uint32_t page, const char* what, bool beyondNextAllowed) {
    if (page >= r.pages() || (!beyondNextAllowed && page >= out.nextDiskPage)) {
      if (doubleOwner.empty())
        doubleOwner = std::string(what) + " " + std::to_string(page) + " at or past the next disk page";
      return;
    }
    if (++owners[page] > 1 && doubleOwner.empty())
      doubleOwner = std::string(what) + " " + std::to_string(page) + " owned twice";
  };
  own(0, "header", false);
  for (std::uint32_t page : out.logPages) own(page, "log page", true);
  for (std::uint32_t page : tableCopies) own(page, "page-table copy", false);
  for (std::uint32_t page : freeCopies) own(page, "free-list copy", false);

  std::set<std::uint32_t> freeSlots;
  for (std::size_t j = 0; j < tableCurrent.size(); ++j) {
    // Words 0 and 1 are the links, yet they count in the numbering: with 32 words a page, the
    // second page's first entry is store page 1 * 32 + 2 = 34.
    for (std::uint64_t k = 2; k < words; ++k) {
      std::uint32_t entry = r.word(tableCurrent[j], k);
      std::uint32_t storePage = static_cast<std::uint32_t>(j * words + k);
      if (entry >> 31) {
        freeSlots.insert(storePage);
      } else {
        out.storePages[storePage] = entry;
        own(entry, "store page", false);
      }
    }
  }
  const std::uint64_t perFreePage = words - 2;
  // Keeps the index into freeCurrent in range below. With 32 words a page holds 30 entries, so
  // entry 30 is word 2 of the second page.
  if (out.freeCount > freeCurrent.size() * perFreePage) return fail("free count exceeds the free list");
  for (std::uint32_t i = 0; i < out.freeCount; ++i) {
    own(r.word(freeCurrent[i / perFreePage], i % perFreePage + 2), "free-list entry", false);
  }
  if (!doubleOwner.empty()) return fail(doubleOwner);
  for (std::uint32_t page = 0; page < out.nextDiskPage; ++page) {
    if (owners[page] == 0) return fail("disk page " + std::to_string(page) + " has no owner");
  }

  std::set<std::uint32_t> chained;
  std::uint32_t slot = slotHead;
  while (slot != 0x7FFFFFFFu) {
    // Membership also proves that the slot lies in a table page that was walked, so the lookup
    // below stays in range.
    if (freeSlots.count(slot) == 0)
      return fail("free slot chain reaches " + std::to_string(slot) + ", not a free slot");
    if (!chained.insert(slot).second) return fail("free slot chain has a cycle");
    std::uint32_t j = static_cast<std::uint32_t>(slot / words);
    slot = r.word(tableCurrent[j], slot % words) & 0x7FFFFFFFu;
  }
  // The chained slots are distinct and all free, so equal counts mean equal sets.
  if (chained.size() != freeSlots.size()) return fail("free slots outside the free slot chain");
  return out;
}
