/*
 * Builds paths and converts line ends on top of the separator, line-end and directory calls that
 * each platform supplies.
 */
#include "foundation/io/systemFunctions.h"

#include <cstring>

char* pathJoin(const char* a, const char* b) {
  std::size_t lengthA = a ? std::strlen(a) : 0;
  std::size_t lengthB = b ? std::strlen(b) : 0;
  // Two extra bytes hold the separator and the NUL. The separator is written even beside an empty
  // side, so null and "b" give "/b" on POSIX.
  char* text = new char[lengthA + lengthB + 2];
  if (lengthA) std::memcpy(text, a, lengthA);
  text[lengthA] = pathSeparator();
  if (lengthB) std::memcpy(text + lengthA + 1, b, lengthB);
  text[lengthA + lengthB + 1] = '\0';
  return text;
}

HString currentDirectory() {
  char* text = getCurrentDirectoryText();
  HString directory(text);
  delete[] text;
  return directory;
}

char* convertLineEnds(const char* text, bool stripCr) {
  if (!text) return nullptr;
  std::size_t length = std::strlen(text);
  bool addCr = !stripCr && !textKeepsLineEnds();
  std::size_t size = length + 1;
  // Each LF needs one more byte: "a\nb" takes 5 with its NUL.
  if (addCr)
    for (const char* c = text; *c; ++c)
      if (*c == '\n') ++size;
  char* copy = new char[size];
  char* out = copy;
  for (const char* c = text; *c; ++c) {
    if (stripCr && *c == '\r') continue;
    if (addCr && *c == '\n') *out++ = '\r';
    *out++ = *c;
  }
  *out = '\0';
  return copy;
}
