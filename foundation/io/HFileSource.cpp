/*
 * Serves the data stream calls from a file it opens in its constructor: reads, writes and size go
 * straight to that file, while the error code caught at opening waits for errorText.
 */
#include "foundation/io/HFileSource.h"

#include "foundation/text/HStringBuilder.h"

HFileSource::HFileSource(const HString& path, std::uint16_t fileFlags) : path_(path), file_(path, fileFlags) {
  // Read at once: the next platform call may overwrite the code.
  if (!file_.isOpen()) openError_ = HFile::lastSystemError();
}

HString& HFileSource::name(HString& out) { return out = path_; }

int HFileSource::rewind() {
  if (!file_.isOpen()) return 0;
  // seek gives the offset reached, so 0 is success here and is turned into the stream's 1.
  return file_.seek(HStream::kFromStart, 0) == 0 ? 1 : 0;
}

int HFileSource::read(void* buffer, int count) { return file_.read(buffer, count); }

int HFileSource::write(const void* buffer, int count) { return file_.write(buffer, count); }

int HFileSource::size() { return file_.size(); }

HString& HFileSource::errorText(HString& out) {
  if (file_.isOpen()) return out = HString();
  HStringBuilder builder;
  return out = formatString(builder, "Can't open file %s.\nError %d", path_.text(), openError_).toString();
}
