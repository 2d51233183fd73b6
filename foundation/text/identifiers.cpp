/*
 * Recognizes identifiers by one rule: a letter or '_' first, digits only after it.
 */
#include "foundation/text/identifiers.h"

#include <cstring>

#include "foundation/text/charClasses.h"

bool isIdentifier(const char* s) {
  if (!s || !isIdentStart(*s)) return false;
  for (const char* c = s + 1; *c; ++c)
    if (!isIdentStart(*c) && !isDigit(*c)) return false;
  return true;
}

char* identifierAt(const char* s) {
  if (!s || !isIdentStart(*s)) return nullptr;
  // The first character has already passed the check, so the scan starts at 1.
  std::size_t length = 1;
  while (isIdentStart(s[length]) || isDigit(s[length])) ++length;
  char* text = new char[length + 1];
  std::memcpy(text, s, length);
  text[length] = '\0';
  return text;
}
