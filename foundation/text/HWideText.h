#pragma once

#include <vector>

#include "foundation/text/HString.h"

// A Windows-1251 text of the program as UTF-16 code units, the form in which
// the system's wide functions take texts, and the way back for the texts
// they give. Whatever the system's own code page, a Russian text reaches
// the screen, the file system and the registry as the letters it holds.
class HWideText {
 public:
  // Null stays null (text() gives null); a length below 0 converts up to the
  // terminating zero.
  explicit HWideText(const char* text, int length = -1);
  explicit HWideText(const HString& text) : HWideText(text.text()) {}

  // Zero-terminated; null when made from null.
  const wchar_t* text() const { return null_ ? nullptr : units_.data(); }
  // A writable copy for the fields of the system's structures that are not
  // declared const; never null (empty for null).
  wchar_t* buffer() { return units_.data(); }
  // Code units before the terminator.
  int length() const { return static_cast<int>(units_.size()) - 1; }

  // The code unit of one Windows-1251 byte.
  static wchar_t wideOf(char byte);
  // The Windows-1251 byte of a code unit; -1 when the code page has none.
  static int narrowOf(unsigned code);
  // The Windows-1251 text of length code units (below 0: up to the
  // terminator); a character the code page lacks becomes '?'. Null gives a
  // null string.
  static HString narrow(const wchar_t* text, int length = -1);

 private:
  std::vector<wchar_t> units_;
  bool null_;
};
