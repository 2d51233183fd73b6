#include "foundation/text/heapStrings.h"

#include <cstring>

#include "foundation/text/charClasses.h"

char* strDup(const char* s) {
  if (!s) return nullptr;
  std::size_t size = std::strlen(s) + 1;
  char* copy = new char[size];
  std::memcpy(copy, s, size);
  return copy;
}

char* strTrim(char* s) {
  if (!s) return nullptr;
  std::size_t start = 0;
  while (s[start] == ' ' || s[start] == '\t') ++start;
  std::size_t length = std::strlen(s + start);
  if (start > 0) std::memmove(s, s + start, length + 1);
  while (length > 0 && isSpace(s[length - 1])) s[--length] = '\0';
  return s;
}
