#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dbengine/storage/HColumnDesc.h"
#include "dbengine/storage/HKeyValues.h"

class HDateTime;
class HLockedElement;
class HMemoryStream;
class HStorage;
class HValueArray;

// Column values as the engine keeps them in a database file: one element
// per value (element 0 is NULL), long values as a 20-byte header with the
// bytes inline or in a chain of logical pages. A row is a record element of
// 8 + 4n bytes: stamp, link, then the element addresses of its n values.

// The value word of a key's column in a locked record; false when the record
// has no such word (a position outside it, as a damaged catalog may give).
bool keyWord(const HLockedElement& record, const HColumnDesc& key, std::uint32_t& element);

constexpr std::int32_t kNoValueType = 0;
constexpr std::int32_t kTypeVarchar = 1;
constexpr std::int32_t kTypeInteger = 2;
constexpr std::int32_t kTypeReal = 3;
constexpr std::int32_t kTypeDate = 4;
constexpr std::int32_t kTypeRaw = 5;
constexpr std::int32_t kTypeBlob = 96;
constexpr std::int32_t kTypeText = 97;
// The ROWID pseudo column of compiled statements; its data is an HRowId.
constexpr std::int32_t kTypeRowId = 129;
constexpr std::int32_t kTypeRelation = 257;
constexpr std::int32_t kTypePageList = 258;
constexpr std::int32_t kTypeIntegerList = 259;
constexpr std::int32_t kTypeIndex = 260;

constexpr int kLongHeaderBytes = 20;
constexpr int kRecordHeaderBytes = 8;

// The bytes of a RAW value as a bind slot hands them over.
struct HRawBytes {
  const std::uint8_t* bytes = nullptr;
  std::int32_t count = 0;
};

// The input of storeValue and createRecord. data by type: VARCHAR a C text,
// INTEGER an int32_t, REAL a double, DATE an HDateTime, RAW an HRawBytes,
// BLOB and TEXT an HMemoryStream, 259 an HValueArray, 258 and 260 the
// address of the 32-bit value itself; 257 ignores it. Null data is NULL.
struct HTypedValue {
  std::int32_t type = kNoValueType;
  const void* data = nullptr;
};

std::uint32_t storeText(HStorage& storage, const char* text);
std::uint32_t storeInteger(HStorage& storage, std::int32_t value);
std::uint32_t storeReal(HStorage& storage, double value);
std::uint32_t storeDate(HStorage& storage, const HDateTime& value);
std::uint32_t storeRaw(HStorage& storage, const HRawBytes& raw);
std::uint32_t storeLong(HStorage& storage, const HMemoryStream& stream);
std::uint32_t storeIntegerList(HStorage& storage, const HValueArray& values);
std::uint32_t allocZeroed(HStorage& storage, int n);

// Comparisons give 1 or 0 (an element could not be read) and write a
// negative, zero or positive result. They order NULL before every value and
// equal only to NULL, for every type, so that sorts and indexes see one
// total order.
int compareTexts(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result);
int compareIntegers(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result);
int compareReals(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result);
int compareDates(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result);
int compareRaws(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result);
int compareLongs(HStorage& storage, std::uint32_t a, std::uint32_t b, int& result);
int compareTextWith(HStorage& storage, std::uint32_t a, const char* text, int& result);
int compareIntegerWith(HStorage& storage, std::uint32_t a, const std::int32_t* value, int& result);
int compareRealWith(HStorage& storage, std::uint32_t a, const double* value, int& result);
int compareDateWith(HStorage& storage, std::uint32_t a, const HDateTime* value, int& result);
// An in-memory stream of size 0 counts as NULL.
int compareLongWith(HStorage& storage, std::uint32_t a, const HMemoryStream* stream, int& result);

// The value of a stored INTEGER or REAL element; false when the element
// cannot be read or is too short for the type.
bool readInteger(HStorage& storage, std::uint32_t element, std::int32_t& value);
bool readReal(HStorage& storage, std::uint32_t element, double& value);

// A stored value against a stored one, or against an in-memory value of the
// form HTypedValue::data takes, by the rule of the type: 1 with the result,
// 0 when an element cannot be read or the type has no such comparison (RAW
// has none against memory, lists and relations none at all).
int compareStored(HStorage& storage, std::int32_t type, std::uint32_t a, std::uint32_t b, int& result);
int compareStoredWith(HStorage& storage, std::int32_t type, std::uint32_t a, const void* value, int& result);

std::uint32_t copyRaw(HStorage& storage, std::uint32_t element);
HMemoryStream* loadLong(HStorage& storage, std::uint32_t element);
int readLong(HStorage& storage, HMemoryStream& stream, std::uint32_t element);
std::uint32_t addLongReference(HStorage& storage, std::uint32_t element);
void releaseLong(HStorage& storage, std::uint32_t element);

int storeValue(HStorage& storage, std::uint32_t& element, const HTypedValue& value);
int copyValue(HStorage& storage, std::uint32_t& copy, std::uint32_t element, std::int32_t type);
void freeValue(HStorage& storage, std::uint32_t element, std::int32_t type);

std::uint32_t createRecord(HStorage& storage, const HTypedValue* values, int count, std::uint32_t stamp);
int freeRecord(HStorage& storage, std::uint32_t record, std::span<const std::int32_t> types);
int compareRecords(HStorage& storage, int& result, std::uint32_t a, std::uint32_t b, HKeyList keys);

// Value i of the list is the in-memory side of key i.
int compareRecordWithValues(HStorage& storage, int& result, std::uint32_t record, const HKeyValues& values,
                            HKeyList keys);
// The record's key values as an in-memory list, read out of the file (BLOB
// and TEXT loaded into new streams); releaseKeyValues lets go of them.
int lockKeyValues(HStorage& storage, std::uint32_t record, HKeyList keys, HKeyValues& values);
// Appends the in-memory form of one stored value of the type (0 is NULL).
int addKeyValue(HStorage& storage, std::uint32_t element, std::int32_t type, HKeyValues& values);
int releaseKeyValues(HStorage& storage, std::uint32_t record, HKeyList keys, HKeyValues& values);

const char* typeName(std::int32_t code);
