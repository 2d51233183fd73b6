/*
 * Checks a time kept as a count of milliseconds and the date-time that pairs it with a date.
 * Adding an amount must carry whole days into the date, comparison looks at the date before the
 * time, and the stored form is the date's four bytes followed by the time's four. The stream tests
 * write these forms to memory and read them back in the same order, then use a stream of limited
 * room to see that a short write is reported.
 */
#include "foundation/time/HDateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/io/HMemoryStream.h"
#include "foundation/io/HStream.h"
#include "foundation/text/HString.h"
#include "foundation/time/HTime.h"

namespace {
std::string textOf(const HDateTime& value) {
  HString text;
  value.toText(text);
  return text.text();
}

std::string textOf(const HTime& time, int mode) {
  HString text;
  time.toText(text, mode);
  return text.text();
}
}  // namespace

TEST(HTime, PartsAndText) {
  // The parts are summed without being limited to a day: 25 hours are 90,000,000 ms, and a minute,
  // a second and a millisecond add 61,001. The hour therefore reads back as 25, not 1.
  HTime time(25, 1, 1, 1);
  EXPECT_EQ(time.milliseconds(), 90061001);
  EXPECT_EQ(time.hour(), 25);
  EXPECT_EQ(time.minute(), 1);
  EXPECT_EQ(time.second(), 1);
  EXPECT_EQ(time.millisecond(), 1);
  EXPECT_EQ(textOf(time, 0), "25:01:01.001");
  EXPECT_EQ(textOf(time, HTime::kTextSeconds), "25:01:01");
  // Ninety minutes are carried into the hours, and mode 2 prints the milliseconds just as mode 0
  // does.
  EXPECT_EQ(textOf(HTime(0, 90, 0, 0), 2), "01:30:00.000");
}

TEST(HTime, IntervalBetweenDateTimes) {
  // HDateTime takes year, month, day, whereas HDate takes day, month, year. The interval is the
  // second argument minus the first, with the days included: 23:59 to 00:01 is two minutes, or
  // 120,000 ms.
  HDateTime from(2004, 3, 5, 23, 59, 0, 0), to(2004, 3, 6, 0, 1, 0, 0);
  EXPECT_EQ(HTime(from, to).milliseconds(), 120000);
  EXPECT_EQ(HTime(to, from).milliseconds(), -120000);
  // Only the times of day are compared here, so 23:59 is greater although its date is the earlier
  // one.
  EXPECT_EQ(HTime::compare(&from.time(), &to.time()), 1);
  EXPECT_EQ(HTime::compare(&to.time(), &from.time()), -1);
  EXPECT_EQ(HTime::compare(&to.time(), &to.time()), 0);
}

TEST(HTime, NowIsWithinTheDay) {
  HTime now;
  EXPECT_GE(now.milliseconds(), 0);
  EXPECT_LT(now.milliseconds(), HTime::kMillisecondsPerDay);
}

TEST(HDateTime, AddCarriesWholeDays) {
  struct Case {
    int amount;
    int unit;
    const char* expected;
  };
  // From 31 December 2003, 23:59:30.
  const Case cases[] = {{45, HDateTime::kSeconds, "01/01/2004 00:00:15"},
                        {-31, HDateTime::kSeconds, "31/12/2003 23:58:59"},
                        {1, HDateTime::kMinutes, "01/01/2004 00:00:30"},
                        {-1440, HDateTime::kMinutes, "30/12/2003 23:59:30"},
                        {-24, HDateTime::kHours, "30/12/2003 23:59:30"},
                        {-25, HDateTime::kHours, "30/12/2003 22:59:30"},
                        {49, HDateTime::kHours, "03/01/2004 00:59:30"},
                        {60, HDateTime::kDays, "29/02/2004 23:59:30"},
                        {-1, HDateTime::kWeeks, "24/12/2003 23:59:30"},
                        {1, HDateTime::kMonths, "31/01/2004 23:59:30"},
                        {2, HDateTime::kMonths, "01/01/1900 23:59:30"},  // no 31 February
                        {-12, HDateTime::kMonths, "31/12/2002 23:59:30"},
                        {1, HDateTime::kYears, "31/12/2004 23:59:30"},
                        {5, 8, "31/12/2003 23:59:30"},
                        {5, 0, "31/12/2003 23:59:30"}};
  for (const Case& c : cases) {
    HDateTime value(2003, 12, 31, 23, 59, 30, 0);
    // In the first row 23:59:30 is 86,370 seconds; 45 more make 86,415, which is one day carried
    // into the date and 15 seconds left. Units of a day or more leave the time alone, even when
    // the date falls back to 1 January 1900. The units 8 and 0 change nothing.
    value.add(c.amount, c.unit);
    EXPECT_EQ(textOf(value), c.expected) << c.amount << " of unit " << c.unit;
  }
}

TEST(HDateTime, Compare) {
  HDateTime early(2004, 3, 5, 10, 0, 0, 0), late(2004, 3, 5, 10, 0, 0, 1), nextDay(2004, 3, 6, 0, 0, 0, 0);
  struct Case {
    const HDateTime* a;
    const HDateTime* b;
    int expected;
  };
  // Null sorts before a value and equals another null. In the row with the next day the date
  // decides, although its time of day is the smaller one.
  const Case cases[] = {{nullptr, nullptr, 0}, {nullptr, &early, -1}, {&early, nullptr, 1}, {&early, &late, -1},
                        {&late, &early, 1},    {&late, &nextDay, -1}, {&early, &early, 0}};
  for (const Case& c : cases) EXPECT_EQ(HDateTime::compare(c.a, c.b), c.expected);
}

TEST(HDateTime, TextAndInvalidDate) {
  EXPECT_EQ(textOf(HDateTime("05.03.2004 13:04", "$DAY.$MON.$YEAR $HOUR:$MINUTE")), "05/03/2004 13:04:00");
  // The milliseconds are cut off rather than rounded: 999 leaves the seconds at 5.
  EXPECT_EQ(textOf(HDateTime(2004, 3, 5, 13, 4, 5, 999)), "05/03/2004 13:04:05");
  // An invalid date falls back on its own, and the time given with it is kept.
  EXPECT_EQ(textOf(HDateTime(2001, 2, 29, 1, 2, 3, 0)), "01/01/1900 01:02:03");
  EXPECT_EQ(textOf(HDateTime(HDate(1, 1, 2000), HTime(0, 0, 0, 0))), "01/01/2000 00:00:00");
}

TEST(HDateTime, StoredForm) {
  HDateTime value(HDate::fromDayNumber(2451545), HTime(0, 0, 0, 0));
  std::uint8_t big[HDateTime::kStoredSize];
  value.storeBigEndian(big);
  const std::uint8_t expectedBig[] = {0x00, 0x25, 0x68, 0x59, 0x00, 0x00, 0x00, 0x00};
  for (int i = 0; i < HDateTime::kStoredSize; ++i) EXPECT_EQ(big[i], expectedBig[i]) << i;

  HDateTime original(2004, 3, 5, 13, 4, 5, 6);
  std::uint8_t little[HDateTime::kStoredSize];
  original.store(little);
  // The date is 2453070, or 0x00256E4E. The time 13:04:05.006 is 47,045,006 ms, or 0x02CDD98E, and
  // each number is stored with its lowest byte first.
  const std::uint8_t expectedLittle[] = {0x4E, 0x6E, 0x25, 0x00, 0x8E, 0xD9, 0xCD, 0x02};
  for (int i = 0; i < HDateTime::kStoredSize; ++i) EXPECT_EQ(little[i], expectedLittle[i]) << i;
  HDateTime loaded = HDateTime::load(little);
  EXPECT_EQ(HDateTime::compare(&loaded, &original), 0);
}

TEST(HDateTime, NowIsOneReading) {
  // The date-time is read before the date, so a midnight in between can only put today one day
  // ahead; the bounds below rely on this order.
  HDateTime now;
  HDate today;
  // Equal unless midnight passed between the two readings.
  EXPECT_LE(today.difference(now.date()), 1);
  EXPECT_GE(today.difference(now.date()), 0);
  EXPECT_GE(now.time().milliseconds(), 0);
  EXPECT_LT(now.time().milliseconds(), HTime::kMillisecondsPerDay);
}

namespace {
// Takes at most room bytes in all, then writes nothing more.
class CappedStream : public HStream {
 public:
  explicit CappedStream(int room) : room_(room) {}
  int size() override { return written; }
  int position() override { return written; }
  // The tests on short writes need neither seeking nor reading, so both give fixed answers.
  int seek(std::int16_t, int) override { return -1; }
  int read(void*, int) override { return 0; }
  int write(const void*, int count) override {
    // A write takes what still fits, so a request can be met in part: with room for 6, the date
    // takes 4 bytes and the time gets 2 of its 4.
    int taken = count < room_ - written ? count : room_ - written;
    written += taken;
    return taken;
  }
  int written = 0;

 private:
  int room_;
};
}  // namespace

TEST(HDateTime, StreamRoundTrip) {
  HMemoryStream stream(16);
  HDateTime original(2004, 3, 5, 13, 4, 5, 6);
  ASSERT_TRUE(original.write(stream));
  ASSERT_TRUE(original.writeBigEndian(stream));
  ASSERT_TRUE(HDate(1, 1, 2000).write(stream));
  ASSERT_TRUE(HTime(1, 0, 0, 0).writeBigEndian(stream));
  // Two date-times of 8 bytes, one date and one time of 4 each make 24 bytes.
  EXPECT_EQ(stream.size(), 2 * HDateTime::kStoredSize + HDate::kStoredSize + HTime::kStoredSize);

  // Writing leaves the position at the end, so the stream is rewound first. Nothing in it marks
  // where a value starts: the reads must follow the order and sizes of the writes.
  stream.rewindData();
  HDateTime readBack(stream);
  EXPECT_EQ(HDateTime::compare(&readBack, &original), 0);
  std::uint8_t big[HDateTime::kStoredSize], expected[HDateTime::kStoredSize];
  // The big-endian value is read as raw bytes, because the constructor that reads a stream expects
  // the form write() puts out.
  ASSERT_EQ(stream.read(big, HDateTime::kStoredSize), HDateTime::kStoredSize);
  original.storeBigEndian(expected);
  for (int i = 0; i < HDateTime::kStoredSize; ++i) EXPECT_EQ(big[i], expected[i]) << i;
  EXPECT_EQ(HDate(stream).dayNumber(), 2451545);
  std::uint8_t time[HTime::kStoredSize];
  ASSERT_EQ(stream.read(time, HTime::kStoredSize), HTime::kStoredSize);
  EXPECT_EQ(time[0], 0x00);  // 3,600,000 = 0x0036EE80, most significant byte first
  EXPECT_EQ(time[3], 0x80);

  // At the end nothing is left to read.
  EXPECT_EQ(HDate(stream).dayNumber(), HDate::kFallbackDayNumber);
  // A time that cannot be read becomes 0, just as the date before it became the fallback day.
  EXPECT_EQ(HTime(stream).milliseconds(), 0);
}

TEST(HDateTime, WritesReportShortStreams) {
  HDateTime value(2004, 3, 5, 13, 4, 5, 6);
  struct Case {
    int room;
    bool written;
    int bytesTaken;
  };
  // A failed date stops the time from being written at all.
  const Case cases[] = {{0, false, 0}, {2, false, 2}, {4, false, 4}, {6, false, 6}, {8, true, 8}};
  // A failed write is not undone: with room for 6 the result is false, yet 6 bytes are in the
  // stream. With room for 4 the date fits whole and the time finds no room.
  for (const Case& c : cases) {
    CappedStream little(c.room), big(c.room);
    EXPECT_EQ(value.write(little), c.written) << c.room;
    EXPECT_EQ(value.writeBigEndian(big), c.written) << c.room;
    EXPECT_EQ(little.written, c.bytesTaken) << c.room;
    EXPECT_EQ(big.written, c.bytesTaken) << c.room;
  }
  // The date uses up the 3 bytes and fails, and the time then finds no room at all.
  CappedStream shortOne(3);
  EXPECT_FALSE(HDate(1, 1, 2000).write(shortOne));
  EXPECT_FALSE(HTime(1, 0, 0, 0).writeBigEndian(shortOne));
}
