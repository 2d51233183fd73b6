#include "foundation/io/HByteBufferReader.h"

#include "foundation/containers/HByteBuffer.h"

// The reader only ever reads through the pointer; the shared source field is
// untyped because other readers keep mutable sources there.
HByteBufferReader::HByteBufferReader(const HByteBuffer& buffer) { setSourcePointer(const_cast<HByteBuffer*>(&buffer)); }

const HByteBuffer& HByteBufferReader::buffer() const { return *static_cast<const HByteBuffer*>(source()); }

int HByteBufferReader::sourceLength() const { return buffer().length(); }

const char* HByteBufferReader::sourceBytes() const { return buffer().at(0); }

char HByteBufferReader::charAt() const { return *buffer().at(position()); }
