/*
 * Turns text into CR LF lines in a buffer, then hands it to the file, carrying the CR state
 * between calls in lastWasCr_.
 */
#include "foundation/io/HTextFile.h"

#include <cstring>
#include <string>

#include "foundation/io/systemFunctions.h"

namespace {
constexpr std::uint16_t kTextFileFlags = HFile::kWrite | HFile::kCreateAlways;
}

HTextFile::HTextFile(const char* path) : file_(path, kTextFileFlags) {}

HTextFile::HTextFile(const HString& path) : file_(path, kTextFileFlags) {}

HTextFile::HTextFile(const HFileName& name) : file_(name.path(), kTextFileFlags) {}

void HTextFile::write(const char* text) {
  if (!text || !*text) return;
  std::size_t length = std::strlen(text);
  if (textKeepsLineEnds()) {
    file_.write(text, static_cast<int>(length));
    return;
  }
  std::string converted;
  // Room for one added CR per eight characters; text with more line ends makes the string grow.
  converted.reserve(length + length / 8 + 1);
  bool afterCr = lastWasCr_;
  for (const char* p = text; *p; ++p) {
    // After a write ending in "\r", a next text "\nb" adds no second CR.
    if (*p == '\n' && !afterCr) converted += '\r';
    converted += *p;
    afterCr = *p == '\r';
  }
  lastWasCr_ = afterCr;
  file_.write(converted.data(), static_cast<int>(converted.size()));
}

void HTextFile::flush() { file_.flush(); }
