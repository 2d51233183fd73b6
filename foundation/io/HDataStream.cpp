/*
 * Defines the stream interface's virtual destructor once, outside the header.
 */
#include "foundation/io/HDataStream.h"

HDataStream::~HDataStream() = default;
