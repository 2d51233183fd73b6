/*
 * Decides which characters an editor takes and how numbers become field text, without touching a
 * window.
 */
#include "window/controls/editorText.h"

#include <string>

#include "foundation/math/numbers.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr int kCopyKey = 3;    // Ctrl+C
constexpr int kPasteKey = 22;  // Ctrl+V
constexpr int kCutKey = 24;    // Ctrl+X
constexpr int kFirstPrintable = 32;
}  // namespace

bool integerEditorAccepts(int character) {
  if (character >= '0' && character <= '9') return true;
  return character == '-' || character == kBackspaceChar || character == kCopyKey || character == kPasteKey ||
         character == kCutKey;
}

char* filterPastedText(const char* text, const std::function<bool(int)>& accepts) {
  if (!text) return nullptr;
  std::string kept;
  for (const char* p = text; *p; ++p) {
    // Without the cast, bytes from 128 up could be negative, fall below 32 and be dropped as
    // control characters.
    int c = static_cast<unsigned char>(*p);
    bool layout = c == '\t' || c == '\r' || c == '\n';
    // The filter may accept codes such as 3, 8 or 22 as keys, so they are removed before it is
    // asked.
    if (c < kFirstPrintable && !layout) continue;
    if (accepts(c)) kept.push_back(*p);
  }
  return strDup(kept.c_str());
}

char* integerFieldText(std::int32_t value, int radix) {
  if (value == 0 && radix == 10) return nullptr;
  return intToText(value, radix);
}

char* numberFieldText(double value, int decimals) {
  HStringBuilder format;
  // The doubled percent sign leaves one in the result: 2 decimals make "%.2f", which prints
  // 3.14159 as 3.14.
  formatString(format, "%%.%df", decimals);
  HStringBuilder text;
  formatString(text, format.text(), value);
  return strDup(text.text());
}
