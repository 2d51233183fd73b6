#pragma once

#include <cstdint>

class HDateTime;
class HStream;
class HString;

// Milliseconds since midnight, local time. Values of a day or more (and
// negative ones) are kept as they are: a time also serves as an interval.
class HTime {
 public:
  static constexpr std::int32_t kMillisecondsPerSecond = 1000;
  static constexpr std::int32_t kMillisecondsPerMinute = 60000;
  static constexpr std::int32_t kMillisecondsPerHour = 3600000;
  static constexpr std::int32_t kMillisecondsPerDay = 86400000;
  // Bytes of the stored form: the milliseconds as one 32-bit word.
  static constexpr int kStoredSize = 4;
  // toText mode without the milliseconds.
  static constexpr int kTextSeconds = 1;

  // Now, from the local clock.
  HTime();
  // Unchecked: 25 hours or 90 minutes are kept as given.
  HTime(int hour, int minute, int second, int millisecond);
  HTime(const HTime& other) = default;
  // Reads the stored form (machine order); a short read gives 0 ms.
  // The stream forms are defined beside the streams, in io/valueStreams.cpp.
  explicit HTime(HStream& stream);
  // The interval from one date-time to another.
  HTime(const HDateTime& from, const HDateTime& to);
  HTime& assign(const HTime& other) { return *this = other; }
  HTime& operator=(const HTime& other) = default;

  void set(int hour, int minute, int second, int millisecond);

  std::int32_t milliseconds() const { return milliseconds_; }
  // May exceed 23.
  int hour() const { return milliseconds_ / kMillisecondsPerHour; }
  int minute() const { return milliseconds_ / kMillisecondsPerMinute % 60; }
  int second() const { return milliseconds_ / kMillisecondsPerSecond % 60; }
  int millisecond() const { return milliseconds_ % kMillisecondsPerSecond; }

  // kTextSeconds: "hh:mm:ss"; any other mode: "hh:mm:ss.mmm". Sets out and returns it.
  HString& toText(HString& out, int mode) const;

  // -1, 0 or 1.
  static int compare(const HTime* a, const HTime* b);

  // The stored form: 4 bytes, machine order (little-endian) or big-endian.
  // The writers are true when all 4 bytes were written.
  bool write(HStream& stream) const;
  bool writeBigEndian(HStream& stream) const;
  void store(std::uint8_t* out) const;
  void storeBigEndian(std::uint8_t* out) const;
  static HTime load(const std::uint8_t* in);

 private:
  std::int32_t milliseconds_;
};
