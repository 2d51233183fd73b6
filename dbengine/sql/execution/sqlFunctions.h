#pragma once

#include <cstdint>

class HSqlContext;
class HStorage;

// How the grouping drives an aggregate: initialise its accumulator (no
// arguments), accumulate one row, accumulate the group's last row and
// finish. Finishing with no argument values finishes a group without a row
// (an empty input): COUNT keeps its 0, MIN, MAX and SUM give NULL. Scalar
// functions ignore the mode.
enum HSqlFunctionMode : int {
  kFunctionInitialise = 0,
  kFunctionAccumulate = 1,
  kFunctionFinish = 2,
};

// A function's implementation: the argument values are element addresses
// (0 is NULL) in argument order, read and not freed. A scalar function puts
// a new element with its result (0 for NULL) into element; an aggregate
// keeps its accumulator there. 1, or 0 when storage failed.
using HSqlFunctionImplementation = int (*)(HStorage& storage, std::int32_t operation, std::uint32_t& element,
                                           const std::uint32_t* arguments, int argumentCount, int mode);

constexpr int kMaxFunctionArguments = 3;

// One entry of the built-in function table. An argument type of 0 accepts
// any type.
struct HSqlFunctionEntry {
  std::int32_t operation;
  const char* name;
  std::int32_t resultType;
  int aggregate;
  int maxArguments;
  int minArguments;
  std::int32_t argumentTypes[kMaxFunctionArguments];
  HSqlFunctionImplementation implementation;
};

// The built-in functions in table order; a function number is an index.
int sqlFunctionCount();
const HSqlFunctionEntry* sqlFunction(int number);

// The aggregate flag of the first entry called name (upper case), 0 when
// there is none.
int isAggregateFunctionName(const char* name);

// Matches a call of name (upper case) with arguments of these types against
// the table: 1 with the function number, or 0 after writing why into the
// engine's messages.
int checkFunctionCall(HSqlContext& session, const char* name, const std::int32_t* argumentTypes, int argumentCount,
                      std::int32_t& functionNumber);
