#pragma once

#include "foundation/text/HString.h"

// The library's sequential, named byte source and sink. The copy process
// moves data from one data stream to another; payload files, target files,
// documents and long raw database values all travel this way.
class HDataStream {
 public:
  virtual ~HDataStream();

  // Writes the stream's name into out and returns it.
  virtual HString& name(HString& out) = 0;
  // Prepares reading from the start; non-zero on success.
  virtual int rewind() = 0;
  // Copies up to count bytes into the buffer; 0 at the end or on failure.
  virtual int read(void* buffer, int count) = 0;
  // Returns the bytes written; 0 when the stream cannot be written.
  virtual int write(const void* buffer, int count) = 0;
  // Ends a transfer; non-zero on success.
  virtual int close() = 0;
  // Total size in bytes; 0 or less when the stream cannot tell.
  virtual int size() = 0;
  // A description of the last failure, empty when there is none.
  virtual HString& errorText(HString& out) = 0;
  virtual int isOpen() = 0;
};
