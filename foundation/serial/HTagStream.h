#pragma once

#include <cstdint>

// One record of a tagged record stream: a small tag number and one value.
// Tag 0 means that no record could be read (end of input, or a damaged or
// refused record).
struct HTagRecord {
  HTagRecord() = default;
  ~HTagRecord() { delete[] text; }
  HTagRecord(const HTagRecord&) = delete;
  HTagRecord& operator=(const HTagRecord&) = delete;

  // Zeroes the fields and frees the text.
  void reset();

  std::int32_t tag = 0;
  // The integer of an integer record, the byte count of a block record.
  std::int32_t value = 0;
  // Owned (delete[]): the text of a text record, the bytes of a block record
  // (not NUL-terminated); null otherwise.
  char* text = nullptr;
  double real = 0.0;
};

// Tag numbers as the object serializer uses them; the text form writes each
// as the letter of the same position in kTagLetters.
enum HTag : std::int32_t {
  kTagNone = 0,
  kTagTypeCount = 1,  // H
  kTagVersion = 2,    // V
  kTagClass = 3,      // C
  kTagMember = 4,     // M
  kTagString = 5,     // S
  kTagObject = 6,     // O
  kTagInt = 7,        // I
  kTagEnd = 8,        // E
  kTagPointer = 9,    // P
  kTagArray = 10,     // A
  kTagReal = 11,      // R
  kTagTableEnd = 12,  // NUL
};
constexpr int kTagLetterCount = 13;
extern const char kTagLetters[kTagLetterCount];

// The value of the first format record: the mark of the format in the high
// half, the format number 1 in the low half.
constexpr std::int32_t kTagFormatRecord = 0x1C1D0001;

// A sequence of tagged records, written or read; a stream is opened for one
// of the two by its constructor and stays so.
class HTagStream {
 public:
  HTagStream() = default;
  virtual ~HTagStream() = default;
  HTagStream(const HTagStream&) = delete;
  HTagStream& operator=(const HTagStream&) = delete;

  virtual int writeInt(std::int32_t tag, std::int32_t value) = 0;
  // A null text is allowed.
  virtual int writeString(std::int32_t tag, const char* text) = 0;
  virtual int writeReal(std::int32_t tag, double value) = 0;
  // Fills the caller's record with the next record; tag 0 at the end of the
  // input or on a damaged record.
  virtual void read(HTagRecord& record) = 0;

  // Whether the underlying file or stream could be opened: the constructors
  // never fail, so a writer that must know asks here.
  virtual bool isOpen() const = 0;
  // An upper bound of the records still to be read, so that a reader can
  // refuse a stored count that the rest of the input cannot hold before it
  // allocates for it.
  virtual int maxRecordsLeft() const = 0;

  // Reads the two format records the serializer writes first; returns the
  // stored version and keeps it in version, or -1 (version unchanged) when
  // they are not there.
  std::int32_t readHeader();

  std::int32_t version = -1;
};
