/*
 * Turns typed column values into elements of the page store and back, and compares, copies and
 * frees them by type. A value is known by its element number, 0 being NULL, and a record is an
 * element whose words from the third on hold such numbers. storeValue, freeValue, compareStored
 * and compareStoredWith pick the routine for a type, and the record functions work through them
 * column by column. Long values lie inline or on a chain of pages, are shared by a reference count
 * and are read through LongReader. Comparisons return 1 or 0 for success and put the order, -1, 0
 * or 1, in result.
 */
#include "dbengine/storage/typedValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/relations.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/text/HTextSink.h"
#include "foundation/time/HDateTime.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

// Word positions in the header of a long value. A chain word of 0 means that the content follows
// the header in the same element; otherwise it is the first page of the chain.
constexpr int kLongLengthWord = 2;
constexpr int kLongReferenceWord = 3;
constexpr int kLongChainWord = 4;
// Three words: a 0, the day number and the milliseconds of the day.
constexpr int kDateBytes = 12;

int sign(int v) { return (v > 0) - (v < 0); }

// Uses < rather than a subtraction, which would overflow for integers such as -2147483648 and 1.
template <typename T>
int threeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A NaN would make the order partial: it sorts after every number and
// equals only NaN.
int compareDoubles(double a, double b) {
  const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
  if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? 1 : -1);
  return threeWay(a, b);
}

// NULL before every value and equal only to NULL; 2 when both are values.
int compareNulls(bool aNull, bool bNull) {
  if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
  return 2;
}

// The first two words of a chain page link to its neighbours, so a page of 256 words leaves 1016
// bytes for content.
int chainBytesPerPage(const HStorage& storage) { return 4 * storage.wordsPerPage - 8; }

// Allocates size bytes and fills the first count of them, so count must not exceed size. If the
// lock fails the element is given back, and a result of 0 leaves nothing behind.
std::uint32_t allocFilled(HStorage& storage, int size, const void* bytes, int count) {
  const std::uint32_t element = storage.alloc != nullptr ? storage.alloc->alloc(size) : 0;
  if (element == 0) return 0;
  HLockedElement locked(*storage.alloc, element);
  if (!locked) {
    storage.alloc->free(element);
    return 0;
  }
  if (count > 0) std::memcpy(locked.bytes(), bytes, static_cast<std::size_t>(count));
  locked.markDirty();
  return element;
}

// Reads a long value from the start, inline or along its chain, never past
// its stated length or outside its pages.
class LongReader {
 public:
  // ok_ stays false, and read then refuses, when the header cannot be locked, is too short, or
  // states more inline bytes than its element has. Inline content is copied, so no lock outlives
  // the constructor.
  LongReader(HStorage& storage, std::uint32_t element) : storage_(storage) {
    HLockedElement header(*storage.alloc, element);
    if (!header || header.size() < kLongHeaderBytes) return;
    length_ = wordAt(header.bytes(), kLongLengthWord);
    page_ = wordAt(header.bytes(), kLongChainWord);
    if (page_ == 0) {
      if (length_ > static_cast<std::uint32_t>(header.size() - kLongHeaderBytes)) return;
      inline_.assign(header.bytes() + kLongHeaderBytes, header.bytes() + kLongHeaderBytes + length_);
    } else {
      seen_.insert(page_);
    }
    ok_ = true;
  }

  bool ok() const { return ok_; }
  std::uint32_t length() const { return length_; }

  // Delivers the next count bytes in sequence. done_ does not pass length_, so the subtraction
  // cannot wrap. A failure along the chain clears ok_, which makes later reads fail as well.
  bool read(std::uint8_t* out, std::uint32_t count) {
    if (!ok_ || count > length_ - done_) return false;
    if (page_ == 0) {
      std::memcpy(out, inline_.data() + done_, count);
      done_ += count;
      return true;
    }
    const std::uint32_t perPage = static_cast<std::uint32_t>(chainBytesPerPage(storage_));
    while (count > 0) {
      // The step to the next page waits until more bytes are wanted. A value of 2032 bytes fills
      // two pages of 1016 exactly; stepping on right after the second would take its 0 link for a
      // chain that ended early.
      if (offset_ == perPage) {
        HLockedPage page(*storage_.alloc, page_);
        if (!page) return ok_ = false;
        page_ = wordAt(page.bytes(), 1);
        offset_ = 0;
        // A chain that ends early or loops back is damage.
        if (page_ == 0 || !seen_.insert(page_).second) return ok_ = false;
      }
      HLockedPage page(*storage_.alloc, page_);
      if (!page) return ok_ = false;
      // A request may span pages. With 16 bytes left on this page and 100 wanted, it takes 16 here
      // and 84 from the next.
      const std::uint32_t n = std::min(count, perPage - offset_);
      std::memcpy(out, page.bytes() + 8 + offset_, n);
      out += n;
      count -= n;
      offset_ += n;
      done_ += n;
    }
    return true;
  }

 private:
  HStorage& storage_;
  bool ok_ = false;
  std::uint32_t length_ = 0;
  std::uint32_t page_ = 0;
  std::uint32_t offset_ = 0;
  std::uint32_t done_ = 0;
  std::vector<std::uint8_t> inline_;
  // The chain pages visited so far, the first included; meeting one again reveals a loop.
  std::unordered_set<std::uint32_t> seen_;
};

// Streams both sides a page at a time.
template <typename ReadA, typename ReadB>
bool compareByteStreams(HStorage& storage, std::uint32_t lengthA, std::uint32_t lengthB, ReadA readA, ReadB readB,
                        int& result) {
  const std::uint32_t step = static_cast<std::uint32_t>(chainBytesPerPage(storage));
  std::vector<std::uint8_t> bufferA(step);
  std::vector<std::uint8_t> bufferB(step);
  const std::uint32_t common = std::min(lengthA, lengthB);
  for (std::uint32_t done = 0; done < common;) {
    const std::uint32_t n = std::min(step, common - done);
    if (!readA(bufferA.data(), n) || !readB(bufferB.data(), n)) return false;
    // memcmp takes bytes as unsigned, so 0x80 sorts after 0x7F. The first difference decides and
    // the rest is not read.
    if (int c = std::memcmp(bufferA.data(), bufferB.data(), n); c != 0) {
      result = sign(c);
      return true;
    }
    done += n;
  }
  // When the common part is equal, the shorter value sorts first.
  result = threeWay(lengthA, lengthB);
  return true;
}

// The text of a stored VARCHAR, cut at the element's end if its NUL is lost.
std::string storedText(const HLockedElement& e) {
  const char* text = reinterpret_cast<const char*>(e.bytes());
  return std::string(text, strnlen(text, static_cast<std::size_t>(e.size())));
}

bool readDate(HStorage& storage, std::uint32_t element, std::int32_t& day, std::int32_t& ms) {
  HLockedElement e(*storage.alloc, element);
  if (!e || e.size() < kDateBytes) return false;
  day = static_cast<std::int32_t>(wordAt(e.bytes(), 1));
  ms = static_cast<std::int32_t>(wordAt(e.bytes(), 2));
  return true;
}

// Milliseconds count only between equal days: day 10 at 5 ms comes before day 11 at 0 ms.
int compareDayTimes(std::int32_t dayA, std::int32_t msA, std::int32_t dayB, std::int32_t msB) {
  return dayA != dayB ? threeWay(dayA, dayB) : threeWay(msA, msB);
}

}  // namespace

// Finds the element number of a key column. Positions count from 1 and two header words come
// first, so position 3 is word 4 and needs a record of at least 20 bytes. False means that the key
// does not fit the record.
bool keyWord(const HLockedElement& record, const HColumnDesc& key, std::uint32_t& element) {
  // In 64 bits: a position read from a damaged catalog may lie near 2^31.
  const std::int64_t word = std::int64_t{key.position} + 1;
  if (key.position < 1 || 4 * (word + 1) > record.size()) return false;
  element = wordAt(record.bytes(), static_cast<int>(word));
  return true;
}

// False covers an element that cannot be locked as well as one that is too small, and leaves value
// as it was. Callers sort out NULL beforehand.
bool readInteger(HStorage& storage, std::uint32_t element, std::int32_t& value) {
  HLockedElement e(*storage.alloc, element);
  if (!e || e.size() < 4) return false;
  value = static_cast<std::int32_t>(wordAt(e.bytes(), 0));
  return true;
}

bool readReal(HStorage& storage, std::uint32_t element, double& value) {
  HLockedElement e(*storage.alloc, element);
  if (!e || e.size() < 8) return false;
  // The low word comes first, as storeReal writes it, and memcpy then moves the bits without
  // converting them.
  const std::uint64_t bits = std::uint64_t{wordAt(e.bytes(), 0)} | std::uint64_t{wordAt(e.bytes(), 1)} << 32;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

// A stored value against a stored value by the rule of its type.
int compareStored(HStorage& storage, std::int32_t type, std::uint32_t a, std::uint32_t b, int& result) {
  // A type without a rule, such as a relation, returns 0 and leaves result alone; callers must
  // take that as a failure and not as equality.
  switch (type) {
    case kTypeVarchar: return compareTexts(storage, a, b, result);
    case kTypeInteger: return compareIntegers(storage, a, b, result);
    case kTypeReal: return compareReals(storage, a, b, result);
    case kTypeDate: return compareDates(storage, a, b, result);
    case kTypeRaw: return compareRaws(storage, a, b, result);
    case kTypeBlob:
    case kTypeText: return compareLongs(storage, a, b, result);
    default: return 0;
  }
}

// The value must point to the in-memory form that belongs to the type, such as std::int32_t for
// INTEGER or HMemoryStream for BLOB; a mismatch is not detected. RAW has no case here, and
// compareRecordWithValues turns it away beforehand.
int compareStoredWith(HStorage& storage, std::int32_t type, std::uint32_t a, const void* value, int& result) {
  switch (type) {
    case kTypeVarchar: return compareTextWith(storage, a, static_cast<const char*>(value), result);
    case kTypeInteger: return compareIntegerWith(storage, a, static_cast<const std::int32_t*>(value), result);
    case kTypeReal: return compareRealWith(storage, a, static_cast<const double*>(value), result);
    case kTypeDate: return compareDateWith(storage, a, static_cast<const HDateTime*>(value), result);
    case kTypeBlob:
    case kTypeText: return compareLongWith(storage, a, static_cast<const HMemoryStream*>(value), result);
    default: return 0;
  }
}

// The closing NUL is stored too, so a text of three characters takes four bytes. A null or empty
// text gives 0, the number that stands for NULL.
std::uint32_t storeText(HStorage& storage, const char* text) {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length == 0) return 0;
  const int size = length + 1 > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(length + 1);
  if (storage.alloc == nullptr) return 0;
  return allocFilled(storage, size, text, size);
}

std::uint32_t storeInteger(HStorage& storage, std::int32_t value) {
  std::uint8_t bytes[4];
  setWordAt(bytes, 0, static_cast<std::uint32_t>(value));
  return allocFilled(storage, 4, bytes, 4);
}

std::uint32_t storeReal(HStorage& storage, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::uint8_t bytes[8];
  setWordAt(bytes, 0, static_cast<std::uint32_t>(bits));
  setWordAt(bytes, 1, static_cast<std::uint32_t>(bits >> 32));
  return allocFilled(storage, 8, bytes, 8);
}

// Day and milliseconds go into separate words, so that readDate can order dates without rebuilding
// an HDateTime.
std::uint32_t storeDate(HStorage& storage, const HDateTime& value) {
  std::uint8_t bytes[kDateBytes];
  setWordAt(bytes, 0, 0);
  setWordAt(bytes, 1, static_cast<std::uint32_t>(value.date().dayNumber()));
  setWordAt(bytes, 2, static_cast<std::uint32_t>(value.time().milliseconds()));
  return allocFilled(storage, kDateBytes, bytes, kDateBytes);
}

// A count word comes before the bytes, so three bytes need an element of 7. A count of 0 is stored
// as an empty RAW, which is not NULL. The count is held against the limit less 4, so the size
// allocated cannot overflow.
std::uint32_t storeRaw(HStorage& storage, const HRawBytes& raw) {
  if (raw.count < 0 || (raw.count > 0 && raw.bytes == nullptr) || storage.alloc == nullptr) return 0;
  if (raw.count > storage.alloc->maxElementSize() - 4) {
    engineMessage(*storage.messages, "Invalid allocation size %d\n", "Неправильный размер запроса памяти %d",
                  raw.count + 4);
    return 0;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(raw.count) + 4);
  setWordAt(bytes.data(), 0, static_cast<std::uint32_t>(raw.count));
  if (raw.count > 0) std::memcpy(bytes.data() + 4, raw.bytes, static_cast<std::size_t>(raw.count));
  return allocFilled(storage, raw.count + 4, bytes.data(), raw.count + 4);
}

// The count word is followed by the values, so three integers take 16 bytes. An empty list still
// gets an element, holding just its count of 0.
std::uint32_t storeIntegerList(HStorage& storage, const HValueArray& values) {
  const int n = values.count();
  if (storage.alloc == nullptr || n > (storage.alloc->maxElementSize() - 4) / 4) {
    if (storage.alloc != nullptr)
      engineMessage(*storage.messages, "Invalid allocation size %d\n", "Неправильный размер запроса памяти %d",
                    4 + 4 * n);
    return 0;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(4 + 4 * n));
  setWordAt(bytes.data(), 0, static_cast<std::uint32_t>(n));
  for (int i = 0; i < n; ++i) setWordAt(bytes.data(), i + 1, static_cast<std::uint32_t>(*values.at(i)));
  return allocFilled(storage, 4 + 4 * n, bytes.data(), 4 + 4 * n);
}

std::uint32_t allocZeroed(HStorage& storage, int n) {
  if (n <= 0 || storage.alloc == nullptr) return 0;
  return storage.alloc->alloc(n + 8);
}

// Stores the content with one reference. Up to the largest element size less the header it stays
// inline; beyond that the element holds the header alone and the bytes go to a chain of pages. The
// length in the header tells LongReader where to stop.
std::uint32_t storeLong(HStorage& storage, const HMemoryStream& stream) {
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  const int n = stream.contentSize();
  const int inlineLimit = a.maxElementSize() - kLongHeaderBytes;
  if (n <= inlineLimit) {
    const std::uint32_t element = a.alloc(n + kLongHeaderBytes);
    if (element == 0) return 0;
    HLockedElement header(a, element);
    if (!header) {
      a.free(element);
      return 0;
    }
    setWordAt(header.bytes(), kLongLengthWord, static_cast<std::uint32_t>(n));
    setWordAt(header.bytes(), kLongReferenceWord, 1);
    setWordAt(header.bytes(), kLongChainWord, 0);
    stream.copyOut(0, header.bytes() + kLongHeaderBytes, n);
    header.markDirty();
    return element;
  }
  const std::uint32_t element = a.alloc(kLongHeaderBytes);
  if (element == 0) return 0;
  // If the header cannot be locked or there is no page to be had, first stays 0 and just the
  // element is freed below. The inner block ends the header's lock before that.
  std::uint32_t first = 0;
  bool ok = false;
  {
    HLockedElement header(a, element);
    first = header ? a.newPage() : 0;
    if (first != 0) {
      setWordAt(header.bytes(), kLongLengthWord, static_cast<std::uint32_t>(n));
      setWordAt(header.bytes(), kLongReferenceWord, 1);
      setWordAt(header.bytes(), kLongChainWord, first);
      header.markDirty();
      // A page is filled before another is taken. With 1016 bytes per page, 2500 bytes become
      // chunks of 1016, 1016 and 468, while 2032 bytes end after two pages without an empty third.
      const int perPage = chainBytesPerPage(storage);
      std::uint32_t current = first;
      std::uint32_t previous = 0;
      int done = 0;
      ok = true;
      while (ok) {
        HLockedPage page(a, current);
        if (!page) {
          ok = false;
          break;
        }
        setWordAt(page.bytes(), 0, previous);
        setWordAt(page.bytes(), 1, 0);
        const int chunk = std::min(n - done, perPage);
        stream.copyOut(done, page.bytes() + 8, chunk);
        done += chunk;
        if (done < n) {
          const std::uint32_t next = a.newPage();
          if (next == 0) {
            page.markDirty();
            ok = false;
            break;
          }
          setWordAt(page.bytes(), 1, next);
          previous = current;
          current = next;
        }
        page.markDirty();
        if (done >= n) break;
      }
      // A page taken but never linked would be lost to the file.
      if (!ok && current != first && previous != 0) {
        HLockedPage last(a, current);
        if (!last) a.freePage(current);
      }
    }
  }
  if (!ok) {
    if (first != 0) freePageList(storage, first, nullptr);
    a.free(element);
    return 0;
  }
  return element;
}

// Order is by bytes, not by the rules of a language: upper-case ASCII sorts before lower-case, and
// a text sorts before a longer one that begins with it.
int compareTexts(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result) {
  if ((result = compareNulls(a == 0, b == 0)) != 2) return 1;
  HLockedElement ea(*storage.alloc, a);
  HLockedElement eb(*storage.alloc, b);
  if (!ea || !eb) return 0;
  result = sign(storedText(ea).compare(storedText(eb)));
  return 1;
}

int compareTextWith(HStorage& storage, std::uint32_t a, const char* text, int& result) {
  if ((result = compareNulls(a == 0, text == nullptr)) != 2) return 1;
  HLockedElement ea(*storage.alloc, a);
  if (!ea) return 0;
  result = sign(storedText(ea).compare(text));
  return 1;
}

int compareIntegers(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result) {
  if ((result = compareNulls(a == 0, b == 0)) != 2) return 1;
  std::int32_t va = 0;
  std::int32_t vb = 0;
  if (!readInteger(storage, a, va) || !readInteger(storage, b, vb)) return 0;
  result = threeWay(va, vb);
  return 1;
}

int compareIntegerWith(HStorage& storage, std::uint32_t a, const std::int32_t* value, int& result) {
  if ((result = compareNulls(a == 0, value == nullptr)) != 2) return 1;
  std::int32_t va = 0;
  if (!readInteger(storage, a, va)) return 0;
  result = threeWay(va, *value);
  return 1;
}

int compareReals(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result) {
  if ((result = compareNulls(a == 0, b == 0)) != 2) return 1;
  double va = 0;
  double vb = 0;
  if (!readReal(storage, a, va) || !readReal(storage, b, vb)) return 0;
  // 0.0 and -0.0 come out equal, since neither is less than the other.
  result = compareDoubles(va, vb);
  return 1;
}

int compareRealWith(HStorage& storage, std::uint32_t a, const double* value, int& result) {
  if ((result = compareNulls(a == 0, value == nullptr)) != 2) return 1;
  double va = 0;
  if (!readReal(storage, a, va)) return 0;
  result = compareDoubles(va, *value);
  return 1;
}

int compareDates(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result) {
  if ((result = compareNulls(a == 0, b == 0)) != 2) return 1;
  std::int32_t dayA = 0, msA = 0, dayB = 0, msB = 0;
  if (!readDate(storage, a, dayA, msA) || !readDate(storage, b, dayB, msB)) return 0;
  result = compareDayTimes(dayA, msA, dayB, msB);
  return 1;
}

int compareDateWith(HStorage& storage, std::uint32_t a, const HDateTime* value, int& result) {
  if ((result = compareNulls(a == 0, value == nullptr)) != 2) return 1;
  std::int32_t day = 0, ms = 0;
  if (!readDate(storage, a, day, ms)) return 0;
  // These are the two numbers storeDate writes, so a stored date equals the value it was made
  // from.
  result = compareDayTimes(day, ms, value->date().dayNumber(), value->time().milliseconds());
  return 1;
}

int compareRaws(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result) {
  if ((result = compareNulls(a == 0, b == 0)) != 2) return 1;
  HLockedElement ea(*storage.alloc, a);
  HLockedElement eb(*storage.alloc, b);
  if (!ea || !eb || ea.size() < 4 || eb.size() < 4) return 0;
  const std::uint32_t na = wordAt(ea.bytes(), 0);
  const std::uint32_t nb = wordAt(eb.bytes(), 0);
  // The counts are read from the elements themselves, so each is held against its element's size
  // before memcmp reads that far.
  if (na > static_cast<std::uint32_t>(ea.size() - 4) || nb > static_cast<std::uint32_t>(eb.size() - 4)) return 0;
  const std::uint32_t common = std::min(na, nb);
  const int c = common > 0 ? std::memcmp(ea.bytes() + 4, eb.bytes() + 4, common) : 0;
  // The bytes 1, 2 sort before 1, 2, 0: the common part is equal and the count decides.
  result = c != 0 ? sign(c) : threeWay(na, nb);
  return 1;
}

// The content decides and not the element number, so two values stored separately from the same
// bytes are equal.
int compareLongs(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result) {
  if ((result = compareNulls(a == 0, b == 0)) != 2) return 1;
  LongReader ra(storage, a);
  LongReader rb(storage, b);
  if (!ra.ok() || !rb.ok()) return 0;
  return compareByteStreams(
             storage, ra.length(), rb.length(), [&](std::uint8_t* out, std::uint32_t n) { return ra.read(out, n); },
             [&](std::uint8_t* out, std::uint32_t n) { return rb.read(out, n); }, result)
             ? 1
             : 0;
}

int compareLongWith(HStorage& storage, std::uint32_t a, const HMemoryStream* stream, int& result) {
  // An empty stream counts as NULL, in line with storeValue, which stores no element for one.
  const bool streamNull = stream == nullptr || stream->contentSize() == 0;
  if ((result = compareNulls(a == 0, streamNull)) != 2) return 1;
  LongReader ra(storage, a);
  if (!ra.ok()) return 0;
  // The offset carries the place in the stream from one call to the next. A short copyOut fails
  // the comparison, as the buffer would otherwise hold bytes of an earlier step.
  std::uint32_t offset = 0;
  return compareByteStreams(
             storage, ra.length(), static_cast<std::uint32_t>(stream->contentSize()),
             [&](std::uint8_t* out, std::uint32_t n) { return ra.read(out, n); },
             [&](std::uint8_t* out, std::uint32_t n) {
               const int got = stream->copyOut(static_cast<int>(offset), out, static_cast<int>(n));
               offset += n;
               return got == static_cast<int>(n);
             },
             result)
             ? 1
             : 0;
}

// Makes an independent copy of the count word and its bytes, leaving out whatever the element has
// beyond them. The source is released before the new element is allocated.
std::uint32_t copyRaw(HStorage& storage, std::uint32_t element) {
  HLockedElement e(*storage.alloc, element);
  if (!e || e.size() < 4) return 0;
  const std::uint32_t n = wordAt(e.bytes(), 0);
  if (n > static_cast<std::uint32_t>(e.size() - 4)) return 0;
  const int size = static_cast<int>(n) + 4;
  std::vector<std::uint8_t> bytes(e.bytes(), e.bytes() + size);
  e.release();
  return allocFilled(storage, size, bytes.data(), size);
}

// Replaces the content of the stream, one page-sized piece at a time. On failure the stream is
// left empty, so the caller does not see part of a value.
int readLong(HStorage& storage, HMemoryStream& stream, std::uint32_t element) {
  stream.clear();
  LongReader reader(storage, element);
  if (!reader.ok()) return 0;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(chainBytesPerPage(storage)));
  for (std::uint32_t done = 0; done < reader.length();) {
    const std::uint32_t n = std::min<std::uint32_t>(static_cast<std::uint32_t>(buffer.size()), reader.length() - done);
    if (!reader.read(buffer.data(), n) || stream.write(buffer.data(), static_cast<int>(n)) != static_cast<int>(n)) {
      stream.clear();
      return 0;
    }
    done += n;
  }
  return 1;
}

// The caller owns the stream returned. A null pointer means that reading failed, while a value of
// length 0 gives an empty stream.
HMemoryStream* loadLong(HStorage& storage, std::uint32_t element) {
  auto stream = std::make_unique<HMemoryStream>(chainBytesPerPage(storage));
  if (readLong(storage, *stream, element) == 0) return nullptr;
  return stream.release();
}

// Sharing takes the place of copying: the same element number comes back with a higher count, so
// several records may name one long value. A change to its content would show in all of them, and
// each holder gives up its share through releaseLong.
std::uint32_t addLongReference(HStorage& storage, std::uint32_t element) {
  HLockedElement header(*storage.alloc, element);
  if (!header || header.size() < kLongHeaderBytes) return 0;
  setWordAt(header.bytes(), kLongReferenceWord, wordAt(header.bytes(), kLongReferenceWord) + 1);
  header.markDirty();
  return element;
}

void releaseLong(HStorage& storage, std::uint32_t element) {
  HLockedElement header(*storage.alloc, element);
  if (!header || header.size() < kLongHeaderBytes) return;
  // With 2 references, 1 is written back and the value stays; with 1 the count reaches 0 and the
  // value is freed.
  const std::int32_t references = static_cast<std::int32_t>(wordAt(header.bytes(), kLongReferenceWord)) - 1;
  if (references > 0) {
    setWordAt(header.bytes(), kLongReferenceWord, static_cast<std::uint32_t>(references));
    header.markDirty();
    return;
  }
  // The first page of the chain is noted before the header goes, as nothing else here leads to
  // those pages.
  const std::uint32_t chain = wordAt(header.bytes(), kLongChainWord);
  header.release();
  if (chain != 0) freePageList(storage, chain, nullptr);
  storage.alloc->free(element);
}

// The result and the element say different things: 1 with an element of 0 is a NULL stored with
// success, while 0 is a failure.
int storeValue(HStorage& storage, std::uint32_t& element, const HTypedValue& value) {
  element = 0;
  switch (value.type) {
    case kTypeVarchar:
      if (value.data == nullptr) return 1;
      element = storeText(storage, static_cast<const char*>(value.data));
      return element != 0 ? 1 : 0;
    case kTypeInteger:
      if (value.data == nullptr) return 1;
      element = storeInteger(storage, *static_cast<const std::int32_t*>(value.data));
      return element != 0 ? 1 : 0;
    case kTypeReal:
      if (value.data == nullptr) return 1;
      element = storeReal(storage, *static_cast<const double*>(value.data));
      return element != 0 ? 1 : 0;
    case kTypeDate:
      if (value.data == nullptr) return 1;
      element = storeDate(storage, *static_cast<const HDateTime*>(value.data));
      return element != 0 ? 1 : 0;
    case kTypeRaw:
      // A RAW without its bytes record is NULL rather than a read through null.
      if (value.data == nullptr) return 1;
      element = storeRaw(storage, *static_cast<const HRawBytes*>(value.data));
      return element != 0 ? 1 : 0;
    case kTypeBlob:
    case kTypeText: {
      const auto* stream = static_cast<const HMemoryStream*>(value.data);
      // A one-byte TEXT holds only its NUL.
      const int nullSize = value.type == kTypeText ? 1 : 0;
      if (stream == nullptr || stream->contentSize() <= nullSize) return 1;
      element = storeLong(storage, *stream);
      return element != 0 ? 1 : 0;
    }
    // A relation column gets a new relation of its own; value.data is not looked at.
    case kTypeRelation: element = createRelation(storage); return element != 0 ? 1 : 0;
    case kTypePageList:
    // The number is taken over, not copied: the record then owns the page list or index, and
    // freeRecord drops it with the record.
    case kTypeIndex: element = value.data != nullptr ? *static_cast<const std::uint32_t*>(value.data) : 0; return 1;
    case kTypeIntegerList:
      if (value.data == nullptr) return 1;
      element = storeIntegerList(storage, *static_cast<const HValueArray*>(value.data));
      return element != 0 ? 1 : 0;
    default:
      engineMessage(*storage.messages, "Unknown type %d of column\n", "Неизвестный тип %d столбца\n", value.type);
      return 0;
  }
}

// Short values get an element of their own and long ones a further reference. NULL copies to NULL
// with success. Relations, page lists, indexes and integer lists are refused with a message.
int copyValue(HStorage& storage, std::uint32_t& copy, std::uint32_t element, std::int32_t type) {
  copy = 0;
  if (element == 0) return 1;
  switch (type) {
    case kTypeRaw: copy = copyRaw(storage, element); break;
    case kTypeBlob:
    case kTypeText: copy = addLongReference(storage, element); break;
    case kTypeVarchar: {
      HLockedElement e(*storage.alloc, element);
      if (!e) return 0;
      const std::string text = storedText(e);
      e.release();
      copy = storeText(storage, text.c_str());
      break;
    }
    case kTypeInteger:
    case kTypeReal:
    case kTypeDate: {
      // These are the sizes storeInteger, storeReal and storeDate allocate, so the bytes can be
      // copied without decoding them.
      const int size = type == kTypeInteger ? 4 : (type == kTypeReal ? 8 : kDateBytes);
      HLockedElement e(*storage.alloc, element);
      if (!e || e.size() < size) return 0;
      std::vector<std::uint8_t> bytes(e.bytes(), e.bytes() + size);
      e.release();
      copy = allocFilled(storage, size, bytes.data(), size);
      break;
    }
    default:
      engineMessage(*storage.messages, "Object of type %X cannot be copied\n",
                    "Объект типа %X не может быть скопирован\n", type);
      return 0;
  }
  return copy != 0 ? 1 : 0;
}

// The type decides how far freeing goes: a long value loses one reference, relations, page lists
// and indexes are dropped by their own routines, and the rest is a single element. The type must
// be the one the value was stored with, or a plain value would be read as a header.
void freeValue(HStorage& storage, std::uint32_t element, std::int32_t type) {
  if (element == 0 || storage.alloc == nullptr) return;
  switch (type) {
    case kTypeBlob:
    case kTypeText: releaseLong(storage, element); break;
    case kTypeRelation: dropRelation(storage, element); break;
    case kTypePageList: freePageList(storage, element, nullptr); break;
    case kTypeIndex: dropIndex(storage, element); break;
    default: storage.alloc->free(element); break;
  }
}

// Word 0 takes the stamp, word 1 starts as 0 and the element numbers follow, so three values fill
// words 2, 3 and 4. Nothing here adds the record to a relation.
std::uint32_t createRecord(HStorage& storage, const HTypedValue* values, int count, std::uint32_t stamp) {
  if (storage.alloc == nullptr || count < 0) return 0;
  const std::uint32_t record = storage.alloc->alloc(kRecordHeaderBytes + 4 * count);
  if (record == 0) return 0;
  HLockedElement e(*storage.alloc, record);
  if (!e) {
    storage.alloc->free(record);
    return 0;
  }
  std::memset(e.bytes(), 0, static_cast<std::size_t>(kRecordHeaderBytes + 4 * count));
  setWordAt(e.bytes(), 0, stamp);
  for (int i = 0; i < count; ++i) {
    std::uint32_t element = 0;
    if (storeValue(storage, element, values[i]) == 0) {
      // The values stored so far are freed by their types. That includes page lists and indexes
      // whose numbers the caller passed in ahead of the failing column, so the caller must not use
      // those again.
      for (int j = 0; j < i; ++j) freeValue(storage, wordAt(e.bytes(), j + 2), values[j].type);
      e.release();
      storage.alloc->free(record);
      return 0;
    }
    setWordAt(e.bytes(), i + 2, element);
  }
  e.markDirty();
  return record;
}

// The types must follow the order of the record's columns from the first one on; values beyond the
// end of the list are not freed.
int freeRecord(HStorage& storage, std::uint32_t record, std::span<const std::int32_t> types) {
  if (storage.alloc == nullptr) return 0;
  HLockedElement e(*storage.alloc, record);
  if (!e) return 0;
  // More types than the record has words would free whatever follows it.
  if (kRecordHeaderBytes + 4 * static_cast<std::int64_t>(types.size()) > e.size()) return 0;
  std::vector<std::uint32_t> elements;
  for (std::size_t i = 0; i < types.size(); ++i) elements.push_back(wordAt(e.bytes(), static_cast<int>(i) + 2));
  // The numbers are copied out by now, so the record need not stay locked while whole relations or
  // indexes may be dropped.
  e.release();
  for (std::size_t i = 0; i < types.size(); ++i) freeValue(storage, elements[i], types[i]);
  return storage.alloc->free(record);
}

// The first key that differs decides and later ones are not read. An empty key list leaves the
// records equal.
int compareRecords(HStorage& storage, int& result, std::uint32_t a, std::uint32_t b, HKeyList keys) {
  result = 0;
  if (storage.alloc == nullptr) return 0;
  HLockedElement ea(*storage.alloc, a);
  HLockedElement eb(*storage.alloc, b);
  if (!ea || !eb) return 0;
  for (const HColumnDesc& key : keys) {
    if (key.type == kTypeRelation) continue;
    std::uint32_t va = 0;
    std::uint32_t vb = 0;
    if (!keyWord(ea, key, va) || !keyWord(eb, key, vb)) return 0;
    if (compareStored(storage, key.type, va, vb, result) == 0) return 0;
    if (result != 0) return 1;
  }
  return 1;
}

int compareRecordWithValues(HStorage& storage, int& result, std::uint32_t record, const HKeyValues& values,
                            HKeyList keys) {
  result = 0;
  if (storage.alloc == nullptr) return 0;
  HLockedElement e(*storage.alloc, record);
  if (!e) return 0;
  // Values run parallel to keys, and a relation key takes up a place although it is skipped. With
  // three keys and one value the call succeeds if the first key differs, but fails if it is equal,
  // as the second then has nothing to be compared with.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const HColumnDesc& key = keys[i];
    if (key.type == kTypeRelation) continue;
    if (key.type == kTypeRaw || static_cast<int>(i) >= values.count()) return 0;
    std::uint32_t va = 0;
    if (!keyWord(e, key, va)) return 0;
    if (compareStoredWith(storage, key.type, va, values.at(static_cast<int>(i)), result) == 0) return 0;
    if (result != 0) return 1;
  }
  return 1;
}

int releaseKeyValues(HStorage& storage, std::uint32_t record, HKeyList keys, HKeyValues& values) {
  (void)record;
  (void)keys;
  // lockKeyValues gives up its record lock when it returns, so emptying the list is all that is
  // left to do.
  values.clear();
  return storage.alloc != nullptr ? 1 : 0;
}

// Appends one stored value in its in-memory form. NULL gets an entry as well, so that places in
// the list match the keys; a failure adds nothing.
int addKeyValue(HStorage& storage, std::uint32_t element, std::int32_t type, HKeyValues& values) {
  if (storage.alloc == nullptr) return 0;
  if (element == 0) {
    values.addNull();
    return 1;
  }
  bool ok = true;
  switch (type) {
    case kTypeVarchar: {
      HLockedElement v(*storage.alloc, element);
      ok = static_cast<bool>(v);
      if (ok) {
        const std::string text = storedText(v);
        values.addText(text.data(), text.size());
      }
      break;
    }
    case kTypeInteger: {
      std::int32_t value = 0;
      ok = readInteger(storage, element, value);
      if (ok) values.addInteger(value);
      break;
    }
    case kTypeReal: {
      double value = 0;
      ok = readReal(storage, element, value);
      if (ok) values.addReal(value);
      break;
    }
    case kTypeDate: {
      HLockedElement v(*storage.alloc, element);
      ok = v && v.size() >= kDateBytes;
      // Words 1 and 2 are the in-memory date-time's stored form.
      if (ok) values.addDate(HDateTime::load(v.bytes() + 4));
      break;
    }
    case kTypeBlob:
    case kTypeText: {
      // loadLong hands over ownership, which stays with this pointer until the list takes it.
      std::unique_ptr<HMemoryStream> stream(loadLong(storage, element));
      ok = stream != nullptr;
      if (ok) values.addStream(std::move(stream));
      break;
    }
    // Other types add a null entry rather than none, which keeps the values after them at the
    // index of their key.
    default: values.addBorrowed(nullptr); break;
  }
  return ok ? 1 : 0;
}

int lockKeyValues(HStorage& storage, std::uint32_t record, HKeyList keys, HKeyValues& values) {
  values.clear();
  if (storage.alloc == nullptr) return 0;
  HLockedElement e(*storage.alloc, record);
  if (!e) return 0;
  for (const HColumnDesc& key : keys) {
    std::uint32_t element = 0;
    // A failing key empties the list, so the caller does not go on with values for part of the
    // keys.
    if (!keyWord(e, key, element) || !addKeyValue(storage, element, key.type, values)) {
      values.clear();
      return 0;
    }
  }
  return 1;
}

// Gives string literals, which the caller must not free. Relations, page lists, indexes and
// integer lists have no case and come out as UNKNOWN.
const char* typeName(std::int32_t code) {
  switch (code) {
    case kTypeVarchar: return "VARCHAR";
    case kTypeInteger: return "INTEGER";
    case kTypeReal: return "REAL";
    case kTypeDate: return "DATE";
    case kTypeRaw: return "RAW";
    case kTypeBlob: return "BLOB";
    case kTypeText: return "TEXT";
    default: return "UNKNOWN";
  }
}
