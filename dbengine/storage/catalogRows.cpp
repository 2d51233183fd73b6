/*
 * Reading a column takes two steps: a word of the record gives the element of the value, and that
 * element holds the bytes. The element is locked just for the length of a call, and the word is
 * checked against its size before it is touched. Element 0 stands for NULL, which the typed
 * readers treat as a successful read, so their result of 0 means that the storage could not be
 * read.
 */
#include "dbengine/storage/catalogRows.h"

#include <cstdint>
#include <cstring>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"

using dataFile::setWordAt;
using dataFile::wordAt;

int recordWord(HStorage& storage, std::uint32_t record, int word, std::uint32_t& value) {
  if (storage.alloc == nullptr || word < 0) return 0;
  HLockedElement e(*storage.alloc, record);
  // The sum is taken in 64 bits so that a huge word number cannot wrap past the test. Word 2 needs
  // an element of at least 12 bytes.
  if (!e || 4 * (std::int64_t{word} + 1) > e.size()) return 0;
  value = wordAt(e.bytes(), word);
  return 1;
}

int setRecordWord(HStorage& storage, std::uint32_t record, int word, std::uint32_t value) {
  if (storage.alloc == nullptr || word < 0) return 0;
  HLockedElement e(*storage.alloc, record);
  if (!e || 4 * (std::int64_t{word} + 1) > e.size()) return 0;
  setWordAt(e.bytes(), word, value);
  return e.markDirty() ? 1 : 0;
}

int recordValue(HStorage& storage, std::uint32_t record, int position, std::uint32_t& element) {
  // A position from a damaged catalog may be the largest int, whose word
  // is none.
  return position >= 1 && position < INT32_MAX ? recordWord(storage, record, position + 1, element) : 0;
}

int recordText(HStorage& storage, std::uint32_t record, int position, std::string& text) {
  text.clear();
  std::uint32_t element = 0;
  if (recordValue(storage, record, position, element) == 0) return 0;
  if (element == 0) return 1;
  HLockedElement e(*storage.alloc, element);
  if (!e) return 0;
  const char* bytes = reinterpret_cast<const char*>(e.bytes());
  // A text that fills its element has no NUL, so the size bounds the search.
  text.assign(bytes, strnlen(bytes, static_cast<std::size_t>(e.size())));
  return 1;
}

int recordInteger(HStorage& storage, std::uint32_t record, int position, std::int32_t& value) {
  value = 0;
  std::uint32_t element = 0;
  if (recordValue(storage, record, position, element) == 0) return 0;
  if (element == 0) return 1;
  std::uint32_t word = 0;
  if (recordWord(storage, element, 0, word) == 0) return 0;
  value = static_cast<std::int32_t>(word);
  return 1;
}

int setRecordInteger(HStorage& storage, std::uint32_t record, int position, std::int32_t value) {
  std::uint32_t element = 0;
  // A NULL has no element to write into, so it fails here.
  if (recordValue(storage, record, position, element) == 0 || element == 0) return 0;
  return setRecordWord(storage, element, 0, static_cast<std::uint32_t>(value));
}

int readIntegerList(HStorage& storage, std::uint32_t element, std::vector<std::int32_t>& values) {
  values.clear();
  if (element == 0) return 1;
  if (storage.alloc == nullptr) return 0;
  HLockedElement e(*storage.alloc, element);
  if (!e || e.size() < 4) return 0;
  const std::uint32_t n = wordAt(e.bytes(), 0);
  // Dividing the size avoids overflow from a huge count: 20 bytes hold the count and at most 4
  // integers.
  if (n > static_cast<std::uint32_t>(e.size() / 4 - 1)) return 0;
  for (std::uint32_t i = 0; i < n; ++i)
    values.push_back(static_cast<std::int32_t>(wordAt(e.bytes(), static_cast<int>(i) + 1)));
  return 1;
}
