/*
 * Cuts a text into runs that alternate between inside and outside a character class; joined in
 * order, the runs give the text back.
 */
#include "foundation/text/textSplitting.h"

#include <cstring>

#include "foundation/text/charClasses.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr int kRunsCapacity = 10;
constexpr int kRunsGrowBy = 10;
}  // namespace

bool charClassOf(char ch, int index, int mode) {
  if (mode == kClassNonSpace) return !isSpace(ch);
  // The index counts from the start of the whole text, not of the run: "1a" splits into "1" and
  // "a", but " 1a" into " " and "1a".
  return isIdentStart(ch) || (index != 0 && isDigit(ch));
}

HPtrArray<char>* splitByClass(const char* s, int mode) {
  auto* runs = new HPtrArray<char>(HPtrArrayBase::kOwning, kRunsCapacity, kRunsGrowBy);
  if (!s) return runs;
  if (*s == '\0') {
    runs->add(strDup(""));
    return runs;
  }
  int start = 0;
  while (s[start] != '\0') {
    bool inside = charClassOf(s[start], start, mode);
    int end = start + 1;
    while (s[end] != '\0' && charClassOf(s[end], end, mode) == inside) ++end;
    char* run = new char[end - start + 1];
    std::memcpy(run, s + start, static_cast<std::size_t>(end - start));
    run[end - start] = '\0';
    runs->add(run);
    start = end;
  }
  return runs;
}
