#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HStorage;

// Reading and writing the values of stored rows by column position
// (1-based): the value of column p lies in word p + 1 of the record.

int recordWord(HStorage& storage, std::uint32_t record, int word, std::uint32_t& value);
int setRecordWord(HStorage& storage, std::uint32_t record, int word, std::uint32_t value);
int recordValue(HStorage& storage, std::uint32_t record, int position, std::uint32_t& element);
// A NULL text reads as empty, a NULL integer as 0.
int recordText(HStorage& storage, std::uint32_t record, int position, std::string& text);
int recordInteger(HStorage& storage, std::uint32_t record, int position, std::int32_t& value);
// Writes a stored INTEGER value in place.
int setRecordInteger(HStorage& storage, std::uint32_t record, int position, std::int32_t value);
// The integers of a stored list of 32-bit integers (type 259).
int readIntegerList(HStorage& storage, std::uint32_t element, std::vector<std::int32_t>& values);
