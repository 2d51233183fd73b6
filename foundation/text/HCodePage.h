#pragma once

#include "foundation/containers/HPtrArray.h"

class HStream;
class HTranslatingStream;

// An 8-bit code page of Cyrillic text, as a table that translates each of
// its bytes into Windows-1251, the code page of every text in the program.
class HCodePage {
 public:
  // The name is copied; the table of 256 bytes must outlive the code page.
  HCodePage(const char* name, const unsigned char* table);
  ~HCodePage();
  HCodePage(const HCodePage&) = delete;
  HCodePage& operator=(const HCodePage&) = delete;

  const char* name() const { return name_; }
  const unsigned char* table() const { return table_; }
  char translate(char ch) const { return static_cast<char>(table_[static_cast<unsigned char>(ch)]); }

  // A new reader that translates through this code page. It has no source
  // yet and will not own the one the caller gives it (setSource).
  // The stream forms are defined beside the streams, in io/valueStreams.cpp.
  HTranslatingStream* createReader() const;

  // Translates a whole random-access stream in place, block by block, until
  // a read gives nothing. 1 when every block was written back whole; 0 when
  // a write fell short (the stream is then translated only up to there).
  int translateStream(HStream& stream, int blockSize) const;

 private:
  char* name_;
  const unsigned char* table_;
};

// "Windows 1251" (no change) then "KOI-8R"; made on first use and never
// destroyed.
HPtrArray<HCodePage>& codePages();

// The code page of that exact name in the list, or null (also for a null
// name).
HCodePage* findCodePage(const HPtrArray<HCodePage>& list, const char* name);

// HCodePage::createReader of the i-th code page of the list; null when the
// list has no such entry.
HTranslatingStream* codePageReader(const HPtrArray<HCodePage>& list, int i);

// One Windows-1251 byte for a 16-bit character code: codes below 256 give
// their low byte, the Russian letters (U+0401, U+0410..U+044F, U+0451) their
// Windows-1251 letters, and every other code a blank, so that a character
// without a mapping never ends a text early.
char unicodeToCp1251(unsigned code);

// True when more than one character in twenty lies in 0x80..0xAF: the
// signature of Cyrillic text in the DOS code page. False for a null text.
bool looksLikeDosText(const char* text);

// Turns the Russian letters of a Windows-1251 text into their KOI8-R codes,
// in place; every other byte stays. Returns the text (null stays null).
char* toKoi8(char* text);
