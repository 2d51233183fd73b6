#include "foundation/time/HDateParser.h"

#include <gtest/gtest.h>

#include "foundation/time/HDateTime.h"

TEST(HDateParser, ReadsTextByPattern) {
  struct Case {
    const char* text;
    const char* pattern;
    int day, month, year;
    int hour, minute, second, millisecond;
  };
  const Case cases[] = {
      {"05.03.2004", "$DAY.$MON.$YEAR", 5, 3, 2004, 0, 0, 0, 0},
      {"05.03.2004", "$day.$Mon.$yEaR", 5, 3, 2004, 0, 0, 0, 0},
      {"5 марта 2004", "$DAY $MONTH $YEAR", 5, 3, 2004, 0, 0, 0, 0},
      {"5 МАРТА 2004", "$DAY $MONTH $YEAR", 5, 3, 2004, 0, 0, 0, 0},
      {"  31 декабря\t1999", "$DAY $MONTH $YEAR", 31, 12, 1999, 0, 0, 0, 0},
      {"1 мая 2004", "$DAY $MONTH $YEAR", 1, 5, 2004, 0, 0, 0, 0},
      // No such month name: the date lacks its month.
      {"5 March 2004", "$DAY $MONTH $YEAR", 1, 1, 1901, 0, 0, 0, 0},
      {"5 мартаX 2004", "$DAY $MONTH $YEAR", 1, 1, 1901, 0, 0, 0, 0},
      {"2004", "$YEAR", 1, 1, 1901, 0, 0, 0, 0},
      {"31.02.2004", "$DAY.$MON.$YEAR", 1, 1, 1900, 0, 0, 0, 0},
      {"12:30:15.5", "$HOUR:$MINUTE:$SECOND.$FRACTION", 1, 1, 1901, 12, 30, 15, 5},
      {"05.03.2004 12:30", "$DAY.$MON.$YEAR $HOUR:$MINUTE", 5, 3, 2004, 12, 30, 0, 0},
      // Text before a separator is passed over.
      {"05, 03, 2004", "$DAY,$MON,$YEAR", 5, 3, 2004, 0, 0, 0, 0},
      // Letters where a number belongs read as 0.
      {"day 05, month 03, year 2004", "$DAY,$MON,$YEAR", 1, 1, 1901, 0, 0, 0, 0},
      {"05 / 03 / 2004", "$DAY/$MON/$YEAR", 5, 3, 2004, 0, 0, 0, 0},
      {"05abc/03/2004", "$DAY/$MON/$YEAR", 5, 3, 2004, 0, 0, 0, 0},
      // An unknown token reads nothing; the next token starts where it stood.
      {"05.03.2004", "$DAY.$WEEK$MON.$YEAR", 5, 3, 2004, 0, 0, 0, 0},
      // A number at the very end is read once, not again by the next token.
      {"2004", "$YEAR $HOUR", 1, 1, 1901, 0, 0, 0, 0},
      {"05.03.2004", "$DAY.$MON.$YEAR $HOUR:$MINUTE", 5, 3, 2004, 0, 0, 0, 0},
      {"", "$DAY.$MON.$YEAR", 1, 1, 1901, 0, 0, 0, 0},
      {"05.03.2004", "", 1, 1, 1901, 0, 0, 0, 0},
      // Digits beyond 32 bits wrap instead of overflowing.
      {"05.03.2004 99999999999", "$DAY.$MON.$YEAR $FRACTION", 5, 3, 2004, 0, 0, 0, 1215752191},
  };
  for (const Case& c : cases) {
    HDateParser parser(c.text, c.pattern);
    HDateTime result(2010, 6, 7, 8, 9, 10, 11);
    parser.result(result);
    EXPECT_EQ(result.date().dayNumber(), HDate(c.day, c.month, c.year).dayNumber()) << c.text << " / " << c.pattern;
    EXPECT_EQ(result.time().milliseconds(), HTime(c.hour, c.minute, c.second, c.millisecond).milliseconds())
        << c.text << " / " << c.pattern;
  }
}

TEST(HDateParser, NullTextsReadNothing) {
  HDateTime result;
  HDateParser(nullptr, "$DAY.$MON.$YEAR").result(result);
  EXPECT_EQ(result.date().dayNumber(), HDate(1, 1, 1901).dayNumber());
  HDateParser("05.03.2004", nullptr).result(result);
  EXPECT_EQ(result.time().milliseconds(), 0);
}
