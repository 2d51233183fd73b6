/*
 * Implements the built-in SQL functions and the table that resolves calls to them.
 * checkFunctionCall turns a name and argument types into an index in kFunctions, and sqlFunction
 * turns the index back into the entry whose implementation is to be called. Scalar functions read
 * their arguments and store a fresh result in one call. MIN, MAX and SUM share one implementation
 * that keeps a work element across calls and swaps it for the result at the finish, while COUNT's
 * accumulator is itself the result. A NULL result is element 0 with a return of 1; a return of 0
 * is a failure.
 */
#include "dbengine/sql/execution/sqlFunctions.h"

#include <cstring>
#include <string>

#include "dbengine/sql/HSqlContext.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/heapStrings.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

// The low word comes first, as realToWords writes it. The bits go through memcpy because reading a
// double through an integer pointer is undefined.
double realFromWords(const std::uint8_t* bytes, int word) {
  const std::uint64_t bits = std::uint64_t{wordAt(bytes, word)} | std::uint64_t{wordAt(bytes, word + 1)} << 32;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void realToWords(std::uint8_t* bytes, int word, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  setWordAt(bytes, word, static_cast<std::uint32_t>(bits));
  setWordAt(bytes, word + 1, static_cast<std::uint32_t>(bits >> 32));
}

bool readText(HStorage& storage, std::uint32_t element, std::string& text) {
  HLockedElement e(*storage.alloc, element);
  if (!e) return false;
  const char* bytes = reinterpret_cast<const char*>(e.bytes());
  // The element's size bounds the search for the terminator, so text that fills its element is
  // read without running past it.
  text.assign(bytes, strnlen(bytes, static_cast<std::size_t>(e.size())));
  return true;
}

// A text result: the VARCHAR store keeps no empty text, and an empty result
// is NULL rather than a failed statement.
int storeTextResult(HStorage& storage, std::uint32_t& element, const std::string& text) {
  element = text.empty() ? 0 : storeText(storage, text.c_str());
  return text.empty() || element != 0 ? 1 : 0;
}

int storeRealResult(HStorage& storage, std::uint32_t& element, double value) {
  element = storeReal(storage, value);
  return element != 0 ? 1 : 0;
}

bool anyNull(const std::uint32_t* arguments, int count) {
  for (int i = 0; i < count; ++i) {
    if (arguments[i] == 0) return true;
  }
  return false;
}

// COUNT counts rows, NULL values included, as COUNT(*) does.
int countRows(HStorage& storage, std::int32_t, std::uint32_t& element, const std::uint32_t*, int argumentCount,
              int mode) {
  // The accumulator is created on the first call in any mode, so a group without rows already
  // holds its 0 and the finish has nothing to convert.
  if (element == 0 && (element = storeInteger(storage, 0)) == 0) return 0;
  // A row always brings its argument (NULL for "*"); none means no row.
  if (mode == kFunctionInitialise || argumentCount == 0) return 1;
  HLockedElement e(*storage.alloc, element);
  if (!e || e.size() < 4) return 0;
  // Wraps at 2^32 rows as the stored word does, without signed overflow.
  setWordAt(e.bytes(), 0, wordAt(e.bytes(), 0) + 1u);
  return e.markDirty() ? 1 : 0;
}

// The work element of MIN, MAX and SUM: values seen, NULL-seen flag, the value.
constexpr int kSeenWord = 0;
// Once set it stays set, and finish then gives NULL whatever the other values were.
constexpr int kNullSeenWord = 1;
constexpr int kValueWord = 2;
// These are the high four bits of an entry's operation; the low four are the value type. 0x23
// splits into 2, MAX, and type 3.
constexpr std::int32_t kOperationMin = 1;
constexpr std::int32_t kOperationMax = 2;
constexpr std::int32_t kOperationSum = 3;

// A size of 0 marks a type that MIN, MAX and SUM do not handle; minMaxSum refuses it before
// touching any element.
int valueSizeOf(std::int32_t type) { return type == kTypeInteger ? 4 : (type == kTypeReal ? 8 : 0); }

// Adds one argument to the work element. For SUM over 5 and 7 the first call stores 5 with a seen
// count of 1, the second stores 12 with a count of 2. A NULL only sets its flag and leaves count
// and value alone.
bool accumulate(HStorage& storage, std::int32_t operation, std::uint32_t work, std::uint32_t argument) {
  const std::int32_t type = operation & 0xF;
  const std::int32_t what = operation >> 4 & 0xF;
  std::int32_t integer = 0;
  double real = 0;
  if (argument != 0) {
    bool read = type == kTypeInteger ? readInteger(storage, argument, integer) : readReal(storage, argument, real);
    if (!read) return false;
  }
  HLockedElement e(*storage.alloc, work);
  // Two words of bookkeeping come before the value, hence the 8 bytes.
  if (!e || e.size() < 8 + valueSizeOf(type)) return false;
  std::uint8_t* bytes = e.bytes();
  if (argument == 0) {
    setWordAt(bytes, kNullSeenWord, 1);
    return e.markDirty();
  }
  // The first value is taken as it is. Compared with the zeroed value word instead, MIN over 5 and
  // 7 would give 0.
  const bool first = wordAt(bytes, kSeenWord) == 0;
  if (type == kTypeInteger) {
    const std::int32_t old = static_cast<std::int32_t>(wordAt(bytes, kValueWord));
    std::int32_t next = integer;
    if (!first && what == kOperationMin) next = integer < old ? integer : old;
    if (!first && what == kOperationMax) next = integer > old ? integer : old;
    // 32-bit addition that wraps, done unsigned so it is defined.
    if (!first && what == kOperationSum)
      next = static_cast<std::int32_t>(static_cast<std::uint32_t>(old) + static_cast<std::uint32_t>(integer));
    setWordAt(bytes, kValueWord, static_cast<std::uint32_t>(next));
  } else {
    const double old = realFromWords(bytes, kValueWord);
    double next = real;
    if (!first && what == kOperationMin) next = real < old ? real : old;
    if (!first && what == kOperationMax) next = real > old ? real : old;
    if (!first && what == kOperationSum) next = old + real;
    realToWords(bytes, kValueWord, next);
  }
  setWordAt(bytes, kSeenWord, wordAt(bytes, kSeenWord) + 1u);
  return e.markDirty();
}

// The finished value: NULL when no value was seen or one was NULL.
bool finish(HStorage& storage, std::int32_t type, std::uint32_t work, std::uint32_t& result) {
  HLockedElement e(*storage.alloc, work);
  if (!e || e.size() < 8 + valueSizeOf(type)) return false;
  // Returning true with result 0 reports NULL; a failed store also leaves 0 but returns false
  // through the last line.
  result = 0;
  if (wordAt(e.bytes(), kSeenWord) == 0 || wordAt(e.bytes(), kNullSeenWord) != 0) return true;
  if (type == kTypeInteger) {
    result = storeInteger(storage, static_cast<std::int32_t>(wordAt(e.bytes(), kValueWord)));
  } else {
    result = storeReal(storage, realFromWords(e.bytes(), kValueWord));
  }
  return result != 0;
}

// An element of 0 asks for a new accumulator. After the finish element holds the result, so the
// next group must start from 0 again or that result would be taken for a work element.
int minMaxSum(HStorage& storage, std::int32_t operation, std::uint32_t& element, const std::uint32_t* arguments,
              int argumentCount, int mode) {
  const std::int32_t type = operation & 0xF;
  // Every failure after the accumulator exists goes through here, so the caller is left with
  // neither a leaked element nor a stale address.
  auto fail = [&storage, &element] {
    if (element != 0) storage.alloc->free(element);
    element = 0;
    return 0;
  };
  if (valueSizeOf(type) == 0) return fail();
  if (element == 0) {
    element = allocZeroed(storage, valueSizeOf(type));
    if (element == 0) return 0;
    HLockedElement e(*storage.alloc, element);
    if (!e) return fail();
    std::memset(e.bytes(), 0, static_cast<std::size_t>(e.size()));
    e.markDirty();
  }
  if (mode == kFunctionInitialise) return 1;
  // The finish call also brings the group's last row, so it is accumulated before finishing. With
  // no arguments this step is skipped and an untouched accumulator finishes as NULL.
  if (argumentCount > 0 && !accumulate(storage, operation, element, arguments[0])) return fail();
  if (mode != kFunctionFinish) return 1;
  std::uint32_t result = 0;
  if (!finish(storage, type, element, result)) return fail();
  // The work element is freed only once the result is stored; until then fail still has to free
  // it.
  storage.alloc->free(element);
  element = result;
  return 1;
}

// Scalar functions give NULL for a NULL argument, as a copied NULL stays NULL.
int substring(HStorage& storage, std::int32_t, std::uint32_t& element, const std::uint32_t* arguments,
              int argumentCount, int) {
  // Cleared first, so that the early returns below mean NULL.
  element = 0;
  if (argumentCount < 2 || anyNull(arguments, argumentCount)) return 1;
  // Stands in for a length that was not given; the end is cut to the text's size below.
  constexpr std::int64_t kWholeText = 10000000;
  std::string text;
  std::int32_t start = 0;
  std::int32_t length = 0;
  if (!readText(storage, arguments[0], text) || !readInteger(storage, arguments[1], start)) return 0;
  if (argumentCount > 2 && !readInteger(storage, arguments[2], length)) return 0;
  // Positions are 1-based and count bytes; a start of 0 or less is taken as 1. SUBSTR of HELLO
  // from 2 for 3 gives first 1, count 3 and end 4, so ELL. The sums are 64-bit because a large
  // start plus a large length would overflow 32 bits.
  const std::int64_t first = start > 1 ? std::int64_t{start} - 1 : 0;
  const std::int64_t count = argumentCount > 2 ? (length > 0 ? length : 0) : kWholeText;
  const std::int64_t end = first + count;
  const std::int64_t size = static_cast<std::int64_t>(text.size());
  // A start beyond the text or a length of 0 or less gives an empty part, which is stored as NULL.
  // The test on first also keeps substr from throwing.
  std::string part = first < size ? text.substr(static_cast<std::size_t>(first),
                                                static_cast<std::size_t>((end < size ? end : size) - first))
                                  : std::string();
  return storeTextResult(storage, element, part);
}

int absoluteValue(HStorage& storage, std::int32_t, std::uint32_t& element, const std::uint32_t* arguments,
                  int argumentCount, int) {
  element = 0;
  if (argumentCount < 1 || anyNull(arguments, 1)) return 1;
  double value = 0;
  if (!readReal(storage, arguments[0], value)) return 0;
  // Negative zero passes the comparison and keeps its sign.
  return storeRealResult(storage, element, value >= 0 ? value : -value);
}

// Callers first make sure that there are two arguments and that neither is NULL.
bool readPair(HStorage& storage, const std::uint32_t* arguments, double& a, double& b) {
  return readReal(storage, arguments[0], a) && readReal(storage, arguments[1], b);
}

int least(HStorage& storage, std::int32_t, std::uint32_t& element, const std::uint32_t* arguments, int argumentCount,
          int) {
  element = 0;
  if (argumentCount < 2 || anyNull(arguments, 2)) return 1;
  double a = 0;
  double b = 0;
  if (!readPair(storage, arguments, a, b)) return 0;
  return storeRealResult(storage, element, a >= b ? b : a);
}

int greatest(HStorage& storage, std::int32_t, std::uint32_t& element, const std::uint32_t* arguments, int argumentCount,
             int) {
  element = 0;
  if (argumentCount < 2 || anyNull(arguments, 2)) return 1;
  double a = 0;
  double b = 0;
  if (!readPair(storage, arguments, a, b)) return 0;
  return storeRealResult(storage, element, a > b ? a : b);
}

// The converter is a template argument, so one body yields a separate function for UPPER and for
// LOWER with the signature the table needs. It works in place on the local copy, never on the
// stored argument.
template <char* (*convert)(char*)>
int convertCase(HStorage& storage, std::int32_t, std::uint32_t& element, const std::uint32_t* arguments,
                int argumentCount, int) {
  element = 0;
  if (argumentCount < 1 || anyNull(arguments, 1)) return 1;
  std::string text;
  if (!readText(storage, arguments[0], text)) return 0;
  convert(text.data());
  return storeTextResult(storage, element, text);
}

// The position of an entry is its function number, so inserting or reordering entries renumbers
// those behind. In each row the maximum argument count stands before the minimum. MIN, MAX and SUM
// appear once for each value type, told apart by argument type and by the low digit of the
// operation.
const HSqlFunctionEntry kFunctions[] = {
    {0, "COUNT", kTypeInteger, 1, 1, 1, {0, 0, 0}, countRows},
    {0, "SUBSTR", kTypeVarchar, 0, 3, 2, {kTypeVarchar, kTypeInteger, kTypeInteger}, substring},
    {0x13, "MIN", kTypeReal, 1, 1, 1, {kTypeReal, 0, 0}, minMaxSum},
    {0x23, "MAX", kTypeReal, 1, 1, 1, {kTypeReal, 0, 0}, minMaxSum},
    {0x33, "SUM", kTypeReal, 1, 1, 1, {kTypeReal, 0, 0}, minMaxSum},
    {0, "ABS", kTypeReal, 0, 1, 1, {kTypeReal, 0, 0}, absoluteValue},
    {0, "LEAST", kTypeReal, 0, 2, 2, {kTypeReal, kTypeReal, 0}, least},
    {0, "GREATEST", kTypeReal, 0, 2, 2, {kTypeReal, kTypeReal, 0}, greatest},
    {0, "UPPER", kTypeVarchar, 0, 1, 1, {kTypeVarchar, 0, 0}, convertCase<strUpper>},
    {0, "LOWER", kTypeVarchar, 0, 1, 1, {kTypeVarchar, 0, 0}, convertCase<strLower>},
    {0x12, "MIN", kTypeInteger, 1, 1, 1, {kTypeInteger, 0, 0}, minMaxSum},
    {0x22, "MAX", kTypeInteger, 1, 1, 1, {kTypeInteger, 0, 0}, minMaxSum},
    {0x32, "SUM", kTypeInteger, 1, 1, 1, {kTypeInteger, 0, 0}, minMaxSum},
};
constexpr int kFunctionCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

// Types must be equal, as nothing is converted here: ABS of an integer finds no entry. Callers
// check the argument count first.
bool typesMatch(const HSqlFunctionEntry& entry, const std::int32_t* types, int count) {
  for (int i = 0; i < count && i < kMaxFunctionArguments; ++i) {
    if (entry.argumentTypes[i] != 0 && entry.argumentTypes[i] != types[i]) return false;
  }
  return true;
}

}  // namespace

int sqlFunctionCount() { return kFunctionCount; }

const HSqlFunctionEntry* sqlFunction(int number) {
  return number >= 0 && number < kFunctionCount ? &kFunctions[number] : nullptr;
}

// Looks at the name alone, before any types are known, so entries that share a name must agree on
// the flag.
int isAggregateFunctionName(const char* name) {
  for (const HSqlFunctionEntry& entry : kFunctions) {
    if (name && std::strcmp(entry.name, name) == 0) return entry.aggregate;
  }
  return 0;
}

// Tries the entries with this name in table order and takes the first whose types match. SUM of an
// integer passes over the real entry and settles on the later integer one.
int checkFunctionCall(HSqlContext& session, const char* name, const std::int32_t* argumentTypes, int argumentCount,
                      std::int32_t& functionNumber) {
  HStringBuilder& messages = session.messages();
  for (int number = 0; number < kFunctionCount; ++number) {
    const HSqlFunctionEntry& entry = kFunctions[number];
    if (!name || std::strcmp(entry.name, name) != 0) continue;
    // A wrong count ends the search at the first entry with the name, so entries that share a name
    // must take the same number of arguments.
    if (argumentCount < entry.minArguments) {
      engineMessage(messages, "Function %s lacks some arguments\n", "В функции %s отстутствуют необходимые аргументы\n",
                    name);
      return 0;
    }
    if (argumentCount > entry.maxArguments) {
      engineMessage(messages, "Function %s has extra arguments\n", "В функции %s присутствуют лишние аргументы\n",
                    name);
      return 0;
    }
    if (typesMatch(entry, argumentTypes, argumentCount)) {
      functionNumber = number;
      return 1;
    }
  }
  // Reached for an unknown name and also for a known one whose types match no entry, which is why
  // the argument types are listed after it.
  engineMessage(messages, "Unknown function %s(", "Неизвестная функция %s(", name);
  for (int i = 0; i < argumentCount; ++i) messages.printf(i ? ",%s" : "%s", typeName(argumentTypes[i]));
  messages.write(")\n");
  return 0;
}
