/*
 * Helpers for C strings that accept null texts. The copying functions return new char[] blocks,
 * which the caller releases with delete[]; the others change the caller's buffer in place or only
 * read.
 */
#include "foundation/text/heapStrings.h"

#include <cstring>

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/charClasses.h"

namespace {}

char* strDup(const char* s) {
  if (!s) return nullptr;
  std::size_t size = std::strlen(s) + 1;
  char* copy = new char[size];
  std::memcpy(copy, s, size);
  return copy;
}

char* strConcat(const char* a, const char* b) {
  // Null results only when both are null; a single null counts as an empty text.
  if (!a && !b) return nullptr;
  std::size_t lengthA = a ? std::strlen(a) : 0;
  std::size_t lengthB = b ? std::strlen(b) : 0;
  char* text = new char[lengthA + lengthB + 1];
  if (lengthA) std::memcpy(text, a, lengthA);
  if (lengthB) std::memcpy(text + lengthA, b, lengthB);
  text[lengthA + lengthB] = '\0';
  return text;
}

char* joinLines(const HPtrArray<char>* lines) {
  if (!lines || lines->count() == 0) return nullptr;
  std::size_t size = 1;
  // This pass must skip the same null entries as the copying pass, or the size would not fit. "a"
  // and "bc" need 1 + 2 + 3 = 6 bytes, since the last line gets a newline too.
  for (int i = 0; i < lines->count(); ++i)
    if (const char* line = lines->at(i)) size += std::strlen(line) + 1;
  char* text = new char[size];
  char* out = text;
  for (int i = 0; i < lines->count(); ++i) {
    const char* line = lines->at(i);
    if (!line) continue;
    std::size_t length = std::strlen(line);
    std::memcpy(out, line, length);
    out += length;
    *out++ = '\n';
  }
  *out = '\0';
  return text;
}

char* substrCopy(const char* s, int start, int n) {
  if (!s || n <= 0) return nullptr;
  // The block is zero-filled, so the copy is terminated wherever copying stops.
  char* text = new char[static_cast<std::size_t>(n) + 1]();
  if (start < 0) start = 0;
  // Walk up to start without running past the NUL of a shorter text.
  int i = 0;
  while (i < start && s[i] != '\0') ++i;
  // With start 5 on "abc", i stops at 3 and the result is empty; s[5] is never read.
  if (i < start) return text;
  for (int k = 0; k < n && s[start + k] != '\0'; ++k) text[k] = s[start + k];
  return text;
}

char* strUpper(char* s) {
  if (!s) return nullptr;
  for (char* c = s; *c; ++c) *c = toUpperAscii(*c);
  return s;
}

char* strLower(char* s) {
  if (!s) return nullptr;
  for (char* c = s; *c; ++c)
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  return s;
}

char* strTrim(char* s) {
  if (!s) return nullptr;
  std::size_t start = 0;
  while (s[start] == ' ' || s[start] == '\t') ++start;
  std::size_t length = std::strlen(s + start);
  // The ranges overlap, hence memmove; length + 1 takes the NUL along. Moving the text keeps s
  // itself as the start of the block.
  if (start > 0) std::memmove(s, s + start, length + 1);
  while (length > 0 && isSpace(s[length - 1])) s[--length] = '\0';
  return s;
}

// The buffer must have room for n + 1 bytes; a text of n or more characters is not cut.
char* padRight(char* buffer, int n) {
  if (!buffer) return nullptr;
  int length = static_cast<int>(std::strlen(buffer));
  if (length >= n) return buffer;
  std::memset(buffer + length, ' ', static_cast<std::size_t>(n - length));
  buffer[n] = '\0';
  return buffer;
}

bool startsWith(const char* s, const char* prefix) {
  if (!s || !prefix) return false;
  // If s is shorter, its NUL differs from the prefix character and ends the loop in time.
  for (std::size_t i = 0; prefix[i] != '\0'; ++i)
    if (s[i] != prefix[i]) return false;
  return true;
}

int strFind(const char* s, const char* pattern) {
  if (!s) return -1;
  if (!pattern || *pattern == '\0') return 0;
  const char* found = std::strstr(s, pattern);
  return found ? static_cast<int>(found - s) : -1;
}

// The position must not lie past the NUL, which itself stops the scan.
int skipSpaces(const char* s, int position) {
  if (!s) return position;
  if (position < 0) position = 0;
  while (isSpace(s[position])) ++position;
  return position;
}

// A given builder wins over text; its pointer lasts only until the builder's next write.
const char* textOrBuilderText(const char* text, const HStringBuilder* builder) {
  return builder ? builder->text() : text;
}
