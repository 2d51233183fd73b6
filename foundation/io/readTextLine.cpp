/*
 * Gathers one line from a character stream, treating a 0 character as the end and keeping a CR
 * before the LF.
 */
#include "foundation/io/readTextLine.h"

#include <string>

#include "foundation/io/HCharStream.h"

HString readTextLine(HCharStream& stream) {
  std::string line;
  bool readAny = false;
  for (char c = stream.nextChar(); c != 0; c = stream.nextChar()) {
    readAny = true;
    if (c == '\n') break;
    line += c;
  }
  if (!readAny) return HString();
  return HString(line.data(), static_cast<int>(line.size()));
}
