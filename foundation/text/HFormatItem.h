#pragma once

#include <cstdarg>
#include <string>

class HTextSink;

// A column of a record format (text files read records through them): the
// kind of value and where it lives in the record.
struct HRecordField {
  enum Kind { kText = 1, kInteger = 2, kMoney = 3, kDate = 4 };
  int kind;
  int memberOffset;
};

// One parsed conversion of the library's printf.
//
// The parser scans forward from the character after '%' to the first of the
// letters % H X d f b c m s t x and passes over everything before it (flags,
// width, precision, length letters). Conversions:
//   d f     as in C, with the caller's flags, width and precision
//   X       "0x" and upper-case hexadecimal with the caller's flags and width
//   H       upper-case hexadecimal without prefix
//   x       "0x%X", flags and width ignored
//   s c     a text (null prints nothing) and one character
//   b       "TRUE" or "FALSE"
//   m       money: "'" between thousands and two decimals
//   t       an HDate pointer as "%02d.%02d.%04d" of day, month, year; null
//           prints "00.00.0000"
// A conversion letter of C that the library does not know (i, u, o, e, g, p,
// ...) ends the scan too: it is printed as it stands and takes no argument,
// so that a stray "%u" cannot make the next conversion read the wrong type.
class HFormatItem {
 public:
  // Parses the conversion that follows the '%' at position p - 1. When a
  // letter is found p moves past it and the result is true; otherwise p
  // stays. "%%" and unknown letters give an item that prints text only.
  static bool parse(const char* format, int& p, HFormatItem& item);

  // Writes the next argument (if the conversion takes one) to the sink.
  void format(HTextSink& sink, va_list& args) const;

  // A new field of a record format for s, d, m and t; null for the others.
  HRecordField* createField(int memberOffset) const;

  char letter() const { return letter_; }

 private:
  char letter_ = 0;
  // d f X H: the C format handed to snprintf; %% and unknown letters: the
  // text printed as it stands.
  std::string text_;
};

// The money text of the m conversion, for example 1'234'567.89.
std::string formatMoney(double value);
