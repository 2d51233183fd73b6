#pragma once

#include <memory>

#include "foundation/containers/HValueArray.h"
#include "foundation/geometry/HPoint.h"
#include "foundation/io/HFile.h"
#include "foundation/io/HFileName.h"
#include "foundation/io/HProgress.h"
#include "foundation/text/HString.h"

// A text file whose line starts are indexed once, in one pass over 64 KB
// chunks, and which is then read by character or by line through one 64 KB
// window; large texts can so be shown line by line.
class HLineIndexedFile {
 public:
  static constexpr int kBufferSize = 0x10000;

  // Opens the file for reading and indexes it; afterwards position and line
  // are 0. A file that cannot be opened reads as empty. The progress, when
  // given, hears the file size as total and the offset of each chunk as it
  // goes.
  explicit HLineIndexedFile(const char* path, HProgress* progress = nullptr);
  explicit HLineIndexedFile(const HString& path, HProgress* progress = nullptr);
  // The whole path of name.
  explicit HLineIndexedFile(const HFileName& name, HProgress* progress = nullptr);
  virtual ~HLineIndexedFile() = default;
  HLineIndexedFile(const HLineIndexedFile&) = delete;
  HLineIndexedFile& operator=(const HLineIndexedFile&) = delete;

  // The byte at the position, then position + 1 (line + 1 after an LF); 0
  // outside the text.
  virtual char nextChar();
  // The byte at the position, reloading the window when it lies outside;
  // 0 outside the text.
  virtual char currentChar();
  // readLine, then on to the next line. The caller frees the text.
  virtual char* nextLine();

  // A new heap text of the current line without its LF and a CR before it;
  // null when there is no current line. The copy never exceeds the length
  // the index gives the line, even when the file changed since.
  char* readLine();
  // On to the next line without reading the current one; false when there
  // is no current line.
  bool skipLine();
  // (position - start of the current line, line).
  HPoint columnLine() const;
  // The last line whose start is not after offset (0 at least), and the
  // column of offset in it.
  HPoint toColumnLine(int offset) const;
  // 0 for a negative line or an empty index; a line beyond the last is taken
  // as the last entry. The column is not limited.
  int toOffset(int column, int line) const;

  bool isOpen() const { return file_.isOpen(); }
  int line() const { return line_; }
  int position() const { return position_; }
  int lineCount() const { return starts_.count() - 1; }
  int lineStart(int line) const { return *starts_.at(line); }
  int endOffset() const { return *starts_.at(starts_.count() - 1); }

 private:
  void load(int offset);
  void init(HProgress* progress);

  HFile file_;
  int line_ = 0;
  int position_ = 0;
  // The start of every line, then the end offset of the text.
  HValueArray starts_;
  std::unique_ptr<char[]> buffer_;
  int buffered_ = 0;
  int bufferStart_ = 0;
};
