#pragma once

#include <cstdarg>
#include <cstdint>

class HTextSink;

// The error code word that every engine call leaves behind, as the access
// layer and the application read it. The values are what callers have
// always seen and compare against; they never change.
enum HEngineError : std::int32_t {
  kErrorNone = 0,
  // Any failure that set no more particular code.
  kErrorFailed = 1,
  kErrorUniqueKeyViolated = 2,
  kErrorReferenceViolated = 3,
  // A value or name the statement needs is not acceptable: NULL for a column
  // that does not accept NULL, or ROLLBACK TO a savepoint that does not
  // exist. Callers have always seen both under this one value.
  kErrorValueRefused = 4,
  kErrorLocked = 5,
  kErrorNullableKeyColumn = 6,
  kErrorNullInCondition = 7,
};

// Every engine message goes through here: the English or the Russian text
// (by the user's language), a printf format for the arguments that follow,
// is appended to the sink. engineError also sets the code word and returns
// 0, so that a failing step can end with it.
void engineMessage(HTextSink& messages, const char* english, const char* russian, ...);
int engineError(HTextSink& messages, std::int32_t& codeWord, HEngineError code, const char* english,
                const char* russian, ...);
void appendEngineMessage(HTextSink& messages, const char* english, const char* russian, va_list args);
