#include "foundation/process/HCopyProcess.h"

#include "foundation/io/HByteBufferReader.h"
#include "foundation/io/HDataStream.h"
#include "foundation/io/HFilterStream.h"

namespace {
constexpr int kBufferGrowBy = 20;
}  // namespace

HCopyProcess::HCopyProcess(HDataStream* source, HDataStream* target, int blockSize, const char* name)
    : source_(source), buffer_(0, kBufferGrowBy), name_(name), target_(target) {
  buffer_.setSize(blockSize, false);
}

HCopyProcess::~HCopyProcess() {
  // The buffer and the streams must outlive a thread that is still copying.
  stop(-1);
}

HString& HCopyProcess::name(HString& out) {
  if (name_.notEmpty()) {
    out = name_;
  } else if (source_) {
    source_->name(out);
  } else {
    out.clear();
  }
  return out;
}

HString& HCopyProcess::errorText(HString& out) {
  if (source_) return source_->errorText(out);
  out = HString("No source data");
  return out;
}

bool HCopyProcess::begin() {
  bool ok;
  {
    Guard guard(*this);
    ok = source_ && target_;
    if (state_ == kDataComplete || stopping()) ok = false;
  }
  if (ok) {
    ok = source_->rewind() != 0;
    if (!ok) {
      HString error;
      Guard guard(*this);
      writeLog("%s", source_->errorText(error).text());
    }
  }
  {
    Guard guard(*this);
    if (state_ == kDataComplete || stopping()) ok = false;
  }
  if (ok) ok = target_->rewind() != 0;
  Guard guard(*this);
  // A stop asked for while the target rewound must not be overwritten by the
  // running state, or the whole copy would run anyway.
  if (stopping()) ok = false;
  if (ok) {
    total_ = source_->size();
    state_ = kRunning;
  } else {
    setStateUnlessStopping(kFailed);
  }
  return ok;
}

void HCopyProcess::applyFilter(int count) {
  HByteBufferReader reader(buffer_);
  HCharStream* previous = filter_->source();
  filter_->setSource(&reader);
  for (int i = 0; i < count; ++i) *buffer_.at(i) = filter_->nextChar();
  filter_->setSource(previous);
}

bool HCopyProcess::step() {
  // One hold of the lock for the whole block: a stop request, or a reader
  // of the progress, waits for the block in progress.
  Guard guard(*this);
  if (!source_ || !target_) {
    setStateUnlessStopping(kFailed);
    return false;
  }
  int n = buffer_.length();
  if (total_ > 0 && total_ < n) n = total_;
  int count = source_->read(buffer_.data(), n);
  if (count < 1) {
    // A source that ends before its announced size has failed.
    setStateUnlessStopping(total_ > 0 && position_ < total_ ? kFailed : kDataComplete);
    return false;
  }
  if (filter_) applyFilter(count);
  if (target_->write(buffer_.data(), count) < count) {
    setStateUnlessStopping(kFailed);
    return false;
  }
  position_ += count;
  if (total_ > 0 && position_ >= total_) setStateUnlessStopping(kDataComplete);
  return true;
}

void HCopyProcess::end() {
  Guard guard(*this);
  if (source_) source_->close();
  if (target_) target_->close();
  if (state_ == kDataComplete) state_ = kSucceeded;
}

void HCopyProcess::run() {
  if (begin()) {
    while (state() == kRunning && step()) {
    }
  }
  end();
}
