#pragma once

#include <cstdint>

class HDateTime;

// Reads a date-time out of free text by a pattern such as
// "$DAY.$MON.$YEAR $HOUR:$MINUTE". Tokens (after '$', any case): DAY, MON,
// YEAR, HOUR, MINUTE, SECOND and FRACTION (milliseconds as written) read a
// decimal number, MONTH a Russian month name in the genitive; other names
// read nothing. Blanks of the pattern are passed over; any other pattern
// character is a separator: the text is read up to and including it.
class HDateParser {
 public:
  // Parses at once; both texts need only live through the constructor. A
  // null text or pattern counts as "".
  HDateParser(const char* text, const char* pattern);

  // A date lacking its day, month or year becomes 1 January 1901; an invalid
  // one 1 January 1900. The time is taken unchecked.
  void result(HDateTime& dateTime) const;

 private:
  void readToken();
  std::int32_t readNumber();
  std::int32_t readMonthName();
  void skipSpace();
  void readPast(char separator);

  // Reads a C string it does not copy, one character at a time; the end
  // reads as 0 and stays there.
  struct Cursor {
    explicit Cursor(const char* text) : text(text) {}
    char nextChar() { return text[position] != '\0' ? text[position++] : '\0'; }
    // Gives back the character just read. The end of the text is not a
    // character: giving it back would make the last character read twice.
    void giveBack(char c) {
      if (c != '\0') --position;
    }
    const char* text;
    int position = 0;
  };

  Cursor text_;
  Cursor pattern_;
  std::int32_t day_ = 0;
  std::int32_t month_ = 0;
  std::int32_t year_ = 0;
  std::int32_t hour_ = 0;
  std::int32_t minute_ = 0;
  std::int32_t second_ = 0;
  std::int32_t fraction_ = 0;
};
