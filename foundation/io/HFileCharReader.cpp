#include "foundation/io/HFileCharReader.h"

#include <algorithm>

namespace {
// Slack after the window, as every reader's buffer has.
constexpr int kBufferSlack = 5;
}  // namespace

HFileCharReader::HFileCharReader(const char* path, int bufferSize)
    : file_(path, HFile::kRead),
      bufferSize_(bufferSize < 1 ? 1 : bufferSize),
      buffer_(new char[static_cast<std::size_t>(bufferSize_) + kBufferSlack]) {
  fill(0, bufferSize_);
}

HFileCharReader::HFileCharReader(const HString& path, int bufferSize) : HFileCharReader(path.text(), bufferSize) {}

void HFileCharReader::fill(int offset, int count) {
  bufferStart_ = offset;
  buffered_ = 0;
  if (file_.seek(HFile::kFromStart, offset) != offset) return;
  int got = file_.read(buffer_.get(), std::min(count, bufferSize_));
  buffered_ = got > 0 ? got : 0;
}

void HFileCharReader::placeBackwards(int p) {
  int size = file_.size();
  if (p >= size) p = size - 1;
  if (p < 0) {
    bufferStart_ = 0;
    buffered_ = 0;
    index_ = -1;
    return;
  }
  int start = p - (bufferSize_ - 1);
  if (start < 0) start = 0;
  fill(start, p - start + 1);
  index_ = p - start;
}

bool HFileCharReader::seek(int p) {
  if (backwards_) {
    placeBackwards(p);
  } else {
    fill(p < 0 ? 0 : p, bufferSize_);
    index_ = 0;
  }
  return true;
}

void HFileCharReader::rewind() {
  if (backwards_) {
    placeBackwards(file_.size() - 1);
  } else {
    fill(0, bufferSize_);
    index_ = 0;
  }
}

int HFileCharReader::toggleDirection() {
  backwards_ = !backwards_;
  return 1;
}

const char* HFileCharReader::forwardRun(int& n) {
  n = 0;
  if (backwards_ || index_ < 0 || index_ >= buffered_) return nullptr;
  n = buffered_ - index_;
  return buffer_.get() + index_;
}

void HFileCharReader::skipForward(int n) {
  if (n <= 0) return;
  index_ += n;
  // As nextChar does after the window's last byte: the next window.
  if (index_ >= buffered_) {
    fill(bufferStart_ + buffered_, bufferSize_);
    index_ = 0;
  }
}

char HFileCharReader::nextChar() {
  if (!backwards_) {
    if (index_ < 0) index_ = 0;
    if (index_ >= buffered_) return 0;  // the last refill found the end
    char c = buffer_[index_++];
    if (index_ >= buffered_) {
      fill(bufferStart_ + buffered_, bufferSize_);
      index_ = 0;
    }
    return c;
  }
  // After a forward read ran into the end the window is empty: the next
  // backward read delivers the last byte, as the position says.
  if (index_ >= buffered_) placeBackwards(position());
  if (index_ < 0) return 0;
  char c = buffer_[index_--];
  if (index_ < 0 && bufferStart_ > 0) {
    int step = std::min(bufferSize_, bufferStart_);
    fill(bufferStart_ - step, step);
    index_ = buffered_ - 1;
  }
  return c;
}
