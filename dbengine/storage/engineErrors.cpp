/*
 * Picks the English or the Russian format and appends the formatted text to the sink. One argument
 * list serves both, so the two formats must take the same arguments in the same order.
 */
#include "dbengine/storage/engineErrors.h"

#include "foundation/text/HTextSink.h"
#include "foundation/text/langText.h"

void appendEngineMessage(HTextSink& messages, const char* english, const char* russian, va_list args) {
  messages.vprintf(langText(english, russian), args);
}

void engineMessage(HTextSink& messages, const char* english, const char* russian, ...) {
  va_list args;
  va_start(args, russian);
  appendEngineMessage(messages, english, russian, args);
  va_end(args);
}

int engineError(HTextSink& messages, std::int32_t& codeWord, HEngineError code, const char* english,
                const char* russian, ...) {
  va_list args;
  va_start(args, russian);
  appendEngineMessage(messages, english, russian, args);
  va_end(args);
  // A later error adds its text but replaces this code.
  codeWord = code;
  return 0;
}
