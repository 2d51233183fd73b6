/*
 * Splits a command line into words, gathering each in one reused buffer and adding a heap copy of
 * it to the list.
 */
#include "foundation/text/commandLine.h"

#include "foundation/containers/HByteBuffer.h"
#include "foundation/text/charClasses.h"
#include "foundation/text/heapStrings.h"

void appendCommandLineWords(HPtrArray<char>& arguments, const char* commandLine) {
  if (!commandLine) return;
  const char* c = commandLine;
  HByteBuffer word(20, 20);
  for (;;) {
    while (isSpace(*c)) ++c;
    if (*c == '\0') return;
    word.clear();
    if (*c == '"') {
      ++c;
      while (*c != '\0' && *c != '"') word.addChar(*c++);
      if (*c == '"') ++c;
    } else {
      while (*c != '\0' && !isSpace(*c)) word.addChar(*c++);
    }
    // An empty pair of quotes gets here too and adds an empty text.
    word.addChar('\0');
    arguments.add(strDup(word.data()));
  }
}
