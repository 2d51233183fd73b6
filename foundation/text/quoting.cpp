/*
 * Turns texts into their quoted form and back. One table of escapes serves both the measuring and
 * the writing pass of strQuote, so the two agree on the length; the HString forms free the
 * intermediate heap text.
 */
#include "foundation/text/quoting.h"

#include <cstring>

#include "foundation/text/charClasses.h"
#include "foundation/text/heapStrings.h"

namespace {
// The escaped letter of a character, NUL for characters written as they are.
char escapeOf(char c) {
  switch (c) {
    case '\t': return 't';
    case '\n': return 'n';
    case '"': return '"';
    case '\\': return '\\';
    default: return '\0';
  }
}
}  // namespace

char* strQuote(const char* s) {
  if (!s) return strDup("\"\\0\"");
  // Two quotes and the NUL; an escaped character then adds two bytes, so a, tab, b needs 3 + 4 =
  // 7.
  std::size_t size = 3;
  for (const char* c = s; *c; ++c) size += escapeOf(*c) ? 2 : 1;
  char* text = new char[size];
  char* out = text;
  *out++ = '"';
  for (const char* c = s; *c; ++c) {
    if (char escape = escapeOf(*c)) {
      *out++ = '\\';
      *out++ = escape;
    } else {
      *out++ = *c;
    }
  }
  *out++ = '"';
  *out = '\0';
  return text;
}

char* strUnquote(const char* s) {
  if (!s) return nullptr;
  while (isSpace(*s)) ++s;
  if (*s != '"') return strDup("");
  ++s;
  // Unescaping only shortens the text.
  char* text = new char[std::strlen(s) + 1];
  char* out = text;
  while (*s != '\0' && *s != '"') {
    char c = *s++;
    if (c == '\\') {
      c = *s;
      // A lone backslash at the end is dropped; stepping over the NUL would read past the text.
      if (c == '\0') break;
      ++s;
      // This escape makes the whole result null wherever it stands. strQuote doubles a real
      // backslash, so a text holding a backslash and a 0 does not come back as null.
      if (c == '0') {
        delete[] text;
        return nullptr;
      }
      if (c == 't') c = '\t';
      if (c == 'n') c = '\n';
    }
    *out++ = c;
  }
  *out = '\0';
  return text;
}

HString& quoteToString(HString& out, const char* s) {
  char* text = strQuote(s);
  out = HString(text);
  delete[] text;
  return out;
}

HString& unquoteToString(HString& out, const char* s) {
  char* text = strUnquote(s);
  out = HString(text);
  delete[] text;
  return out;
}
