/*
 * Stores each record as one line, written through sink_ or read through lines_; the constructor
 * creates just one of the two. The read method takes the tag from the first non-blank character
 * and lets the next one choose the form of the value: a quote, an R, or otherwise an integer.
 */
#include "foundation/serial/HTextTagStream.h"

#include <cstring>
#include <string>

#include "foundation/io/HLineIndexedFile.h"
#include "foundation/io/HTextFile.h"
#include "foundation/math/numbers.h"
#include "foundation/text/quoting.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The closing NUL is not a blank, so the scan stops there at the latest.
int skipBlanks(const char* s, int p) {
  while (isBlank(s[p])) ++p;
  return p;
}
}  // namespace

HTextTagStream::HTextTagStream(const char* path, bool forWriting) {
  if (forWriting)
    sink_ = std::make_unique<HTextFile>(path);
  else
    lines_ = std::make_unique<HLineIndexedFile>(path);
}

HTextTagStream::~HTextTagStream() = default;

int HTextTagStream::writeInt(std::int32_t tag, std::int32_t value) {
  if (!sink_ || !hasLetter(tag)) return 0;
  sink_->printf("%c %d\n", kTagLetters[tag], value);
  return 1;
}

int HTextTagStream::writeString(std::int32_t tag, const char* text) {
  if (!sink_ || !hasLetter(tag)) return 0;
  std::string cut;
  // The cut comes before quoting, so it cannot split an escape sequence. The string is declared
  // outside this block because text points into it until strQuote has run.
  if (text && std::strlen(text) > static_cast<std::size_t>(kMaxTextLength)) {
    cut.assign(text, kMaxTextLength);
    text = cut.c_str();
  }
  std::unique_ptr<char[]> quoted(strQuote(text));
  sink_->printf("%c %s\n", kTagLetters[tag], quoted.get());
  return 1;
}

int HTextTagStream::writeReal(std::int32_t tag, double value) {
  if (!sink_ || !hasLetter(tag)) return 0;
  sink_->printf("%c R%f\n", kTagLetters[tag], value);
  return 1;
}

void HTextTagStream::read(HTagRecord& record) {
  record.tag = kTagNone;
  if (!lines_ || lines_->line() >= lines_->lineCount()) return;
  int line = lines_->line();
  // The length is taken from the line index before the line is loaded, and skipping it lets the
  // next read go on with the following line.
  if (lines_->lineStart(line + 1) - lines_->lineStart(line) > kMaxLineLength) {
    lines_->skipLine();
    return;
  }
  std::unique_ptr<char[]> text(lines_->nextLine());
  if (!text) return;
  const char* s = text.get();

  int p = skipBlanks(s, 0);
  // The searched length includes the NUL at position 12, so a blank line reads as kTagTableEnd,
  // while V gives 2.
  const void* found = std::memchr(kTagLetters, s[p], kTagLetterCount);
  if (!found) return;
  std::int32_t tag = static_cast<std::int32_t>(static_cast<const char*>(found) - kTagLetters);
  if (s[p] == '\0') {
    record.tag = tag;
    return;
  }
  p = skipBlanks(s, p + 1);
  if (s[p] == '"') {
    char* value = strUnquote(s + p);
    if (value && std::strlen(value) > static_cast<std::size_t>(kMaxTextLength)) {
      delete[] value;
      return;
    }
    // The record is not reset on entry, so its old text is freed here, once the new one has been
    // accepted.
    delete[] record.text;
    record.text = value;
  } else if (s[p] == 'R') {
    record.real = strToReal(s + p + 1);
  } else {
    parseIntAt(s, p, record.value, 10);
  }
  // Set last, so a refused text leaves tag 0.
  record.tag = tag;
}

bool HTextTagStream::isOpen() const {
  if (sink_) return sink_->isOpen();
  return lines_ && lines_->isOpen();
}

int HTextTagStream::maxRecordsLeft() const {
  if (!lines_) return 0;
  int left = lines_->lineCount() - lines_->line();
  return left > 0 ? left : 0;
}
