#pragma once

#include <cstdint>

// The library's random-access byte stream. Positions and sizes are 32-bit;
// implementations do their arithmetic in 64 bits so that no sum of a
// position and a count can wrap.
class HStream {
 public:
  // Seek origins; any value other than these two counts from the start.
  static constexpr std::int16_t kFromStart = 0;
  static constexpr std::int16_t kFromPosition = 1;
  static constexpr std::int16_t kFromEnd = 2;

  virtual ~HStream();

  virtual int size() = 0;
  virtual int position() = 0;
  // Returns the new position (an implementation that cannot move gives -1).
  virtual int seek(std::int16_t origin, int offset) = 0;
  // Read or write up to count bytes at the position, advance it and return
  // the bytes transferred; 0 on failure.
  virtual int read(void* buffer, int count) = 0;
  virtual int write(const void* buffer, int count) = 0;
  // Seek from the start to offset, then read or write. When the stream cannot
  // be placed exactly at offset nothing is transferred and 0 is returned, so a
  // positioned access never lands somewhere else.
  virtual int readAt(int offset, void* buffer, int count);
  virtual int writeAt(int offset, const void* buffer, int count);
  // Whether the stream can be used at all; only files can fail to open.
  virtual bool isUsable() { return true; }
};
