/*
 * Indexes a text file's line starts in one pass, then serves characters and lines through a single
 * window that load moves over the file. Construction runs init, which fills starts_ in ascending
 * order and ends it with the text's end offset. Every later range check and conversion between
 * offset and line rests on that table. The character and line calls share position_ and line_, and
 * reload the window when they need bytes outside it.
 */
#include "foundation/io/HLineIndexedFile.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kInitialLines = 10000;
constexpr int kLinesGrowBy = 100000;
}  // namespace

HLineIndexedFile::HLineIndexedFile(const char* path, HProgress* progress)
    : file_(path, HFile::kRead), starts_(kInitialLines, kLinesGrowBy), buffer_(new char[kBufferSize]) {
  init(progress);
}

HLineIndexedFile::HLineIndexedFile(const HString& path, HProgress* progress)
    : file_(path, HFile::kRead), starts_(kInitialLines, kLinesGrowBy), buffer_(new char[kBufferSize]) {
  init(progress);
}

HLineIndexedFile::HLineIndexedFile(const HFileName& name, HProgress* progress)
    : HLineIndexedFile(name.path(), progress) {}

// A failed seek or read leaves an empty window at offset, which is how an unopened file comes to
// read as empty.
void HLineIndexedFile::load(int offset) {
  bufferStart_ = offset;
  buffered_ = 0;
  if (file_.seek(HFile::kFromStart, offset) != offset) return;
  int got = file_.read(buffer_.get(), kBufferSize);
  buffered_ = got > 0 ? got : 0;
}

void HLineIndexedFile::init(HProgress* progress) {
  load(0);
  starts_.addValue(0);
  if (progress) progress->setTotal(file_.isOpen() ? file_.size() : 0);
  for (;;) {
    for (int i = 0; i < buffered_; ++i) {
      if (buffer_[i] == '\n') starts_.addValue(bufferStart_ + i + 1);
    }
    // A block that is not full marks the end of the file; a file of exactly 65536 bytes takes one
    // more, empty load.
    if (buffered_ < kBufferSize) break;
    // Offsets are 32-bit: the index ends where the next block would start
    // past them (a text file beyond 2 GB is read up to there).
    if (bufferStart_ > INT_MAX - 2 * kBufferSize) break;
    if (progress) progress->setCurrent(bufferStart_);
    load(bufferStart_ + kBufferSize);
  }
  int end = bufferStart_ + buffered_;
  // "a\nbc" gives 0, 2, 4, hence two lines. "a\n" gives 0, 2 with the end already entered, hence
  // one line.
  if (end != endOffset()) starts_.addValue(end);
  load(0);
}

char HLineIndexedFile::currentChar() {
  if (position_ < 0 || position_ >= endOffset()) return 0;
  if (position_ < bufferStart_ || position_ >= bufferStart_ + buffered_) load(position_);
  if (position_ - bufferStart_ >= buffered_) return 0;  // the file shrank since it was indexed
  return buffer_[position_ - bufferStart_];
}

char HLineIndexedFile::nextChar() {
  if (position_ < 0 || position_ >= endOffset()) return 0;
  char c = currentChar();
  ++position_;
  if (c == '\n') ++line_;
  return c;
}

char* HLineIndexedFile::readLine() {
  if (line_ < 0 || line_ >= lineCount()) return nullptr;
  int begin = lineStart(line_);
  int length = lineStart(line_ + 1) - begin;
  char* text = new char[static_cast<std::size_t>(length) + 5];
  // Loading from the line's start lets any line of up to 64 KB be read from one window; a longer
  // one continues chunk by chunk in the loop.
  if (begin < bufferStart_ || begin + length > bufferStart_ + kBufferSize) load(begin);

  int n = 0;
  int index = begin - bufferStart_;
  bool endedByLf = false;
  while (n < length) {
    if (index >= buffered_) {
      if (buffered_ < kBufferSize) break;  // end of the file
      load(bufferStart_ + kBufferSize);
      index = 0;
      if (buffered_ == 0) break;
    }
    char c = buffer_[index++];
    if (c == '\n') {
      endedByLf = true;
      break;
    }
    text[n++] = c;
  }
  // Only a CR directly before the LF goes; a last line that ends in CR without an LF keeps it.
  if (endedByLf && n > 0 && text[n - 1] == '\r') --n;
  text[n] = '\0';
  return text;
}

bool HLineIndexedFile::skipLine() {
  if (line_ < 0 || line_ >= lineCount()) return false;
  ++line_;
  position_ = lineStart(line_);
  return true;
}

char* HLineIndexedFile::nextLine() {
  char* text = readLine();
  if (text) {
    ++line_;
    position_ = lineStart(line_);
  }
  return text;
}

int HLineIndexedFile::toOffset(int column, int line) const {
  if (line < 0 || starts_.count() == 0) return 0;
  // The last entry is the end offset, so a line past the end maps to the end of the text plus the
  // column.
  if (line >= starts_.count()) line = starts_.count() - 1;
  return column + lineStart(line);
}

HPoint HLineIndexedFile::columnLine() const { return HPoint(position_ - lineStart(line_), line_); }

HPoint HLineIndexedFile::toColumnLine(int offset) const {
  const std::int32_t* begin = starts_.data();
  const std::int32_t* end = begin + starts_.count();
  int line = static_cast<int>(std::upper_bound(begin, end, offset) - begin) - 1;
  if (line < 0) line = 0;
  return HPoint(offset - lineStart(line), line);
}
