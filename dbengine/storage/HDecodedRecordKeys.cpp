/*
 * Copies the sort keys of a list of records into one column of values per key, so that later
 * comparisons touch memory alone. decode reads record by record, holding one record's lock at a
 * time, and leaves columns_ empty when it fails. compare then goes through the columns in key
 * order and stops at the first difference.
 */
#include "dbengine/storage/HDecodedRecordKeys.h"

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

using dataFile::wordAt;

bool HDecodedRecordKeys::decode(HStorage& storage, const std::vector<std::uint32_t>& records, HKeyList keys,
                                std::size_t budgetBytes) {
  columns_.clear();
  if (storage.alloc == nullptr) return false;
  std::vector<const HColumnDesc*> used;
  for (const HColumnDesc& key : keys) {
    // A relation key gets no column and so takes no part in the order.
    if (key.type == kTypeRelation) continue;
    if (!HDecodedValue::decodable(key.type) || key.position < 1) return false;
    used.push_back(&key);
  }
  const std::size_t n = records.size();
  // The fixed part of the size is known before a record is read, so a list too long is refused at
  // once; text bytes are added as they come.
  std::size_t bytes = n * used.size() * sizeof(HDecodedValue);
  if (bytes > budgetBytes) return false;
  columns_.assign(used.size(), std::vector<HDecodedValue>(n));
  auto fail = [this] {
    columns_.clear();
    return false;
  };
  HAllocManager& alloc = *storage.alloc;
  for (std::size_t r = 0; r < n; ++r) {
    HLockedElement record(alloc, records[r]);
    if (!record) return fail();
    for (std::size_t c = 0; c < used.size(); ++c) {
      std::uint32_t element = 0;
      if (!keyWord(record, *used[c], element)) return fail();
      HDecodedValue& value = columns_[c][r];
      if (!value.decode(alloc, element, used[c]->type)) return fail();
      bytes += value.text.size();
      if (bytes > budgetBytes) return fail();
    }
  }
  return true;
}

int HDecodedRecordKeys::compare(std::size_t a, std::size_t b) const {
  for (const std::vector<HDecodedValue>& column : columns_) {
    if (const int result = column[a].compare(column[b]); result != 0) return result;
  }
  return 0;
}
