#include "dbengine/storage/HDecodedRecordKeys.h"

#include <cmath>
#include <cstring>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

using dataFile::wordAt;

namespace {

constexpr int kDateBytes = 12;

template <typename T>
int threeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool decodable(std::int32_t type) {
  return type == kTypeVarchar || type == kTypeInteger || type == kTypeReal || type == kTypeDate;
}

}  // namespace

bool HDecodedRecordKeys::decode(HStorage& storage, const std::vector<std::uint32_t>& records, HKeyList keys,
                                std::size_t budgetBytes) {
  columns_.clear();
  if (storage.alloc == nullptr) return false;
  std::vector<const HColumnDesc*> used;
  for (const HColumnDesc& key : keys) {
    if (key.type == kTypeRelation) continue;
    if (!decodable(key.type) || key.position < 1) return false;
    used.push_back(&key);
  }
  const std::size_t n = records.size();
  std::size_t bytes = n * used.size() * (sizeof(std::int64_t) + 1);
  if (bytes > budgetBytes) return false;
  columns_.resize(used.size());
  for (std::size_t c = 0; c < used.size(); ++c) {
    Column& column = columns_[c];
    column.type = used[c]->type;
    column.isNull.assign(n, 0);
    if (column.type == kTypeReal)
      column.real.assign(n, 0.0);
    else if (column.type == kTypeVarchar)
      column.text.resize(n);
    else
      column.whole.assign(n, 0);
  }
  HAllocManager& alloc = *storage.alloc;
  for (std::size_t r = 0; r < n; ++r) {
    HLockedElement record(alloc, records[r]);
    if (!record) return columns_.clear(), false;
    for (std::size_t c = 0; c < used.size(); ++c) {
      const int word = used[c]->position + 1;
      if (4 * (word + 1) > record.size()) return columns_.clear(), false;
      const std::uint32_t element = wordAt(record.bytes(), word);
      Column& column = columns_[c];
      if (element == 0) {
        column.isNull[r] = 1;
        continue;
      }
      HLockedElement value(alloc, element);
      if (!value) return columns_.clear(), false;
      switch (column.type) {
        case kTypeInteger:
          if (value.size() < 4) return columns_.clear(), false;
          column.whole[r] = static_cast<std::int32_t>(wordAt(value.bytes(), 0));
          break;
        case kTypeDate: {
          if (value.size() < kDateBytes) return columns_.clear(), false;
          const auto day = static_cast<std::int32_t>(wordAt(value.bytes(), 1));
          const auto ms = static_cast<std::int32_t>(wordAt(value.bytes(), 2));
          // Day first, then the time of day, each as a signed number.
          column.whole[r] = static_cast<std::int64_t>(day) * 0x100000000LL + (static_cast<std::int64_t>(ms) + 0x80000000LL);
          break;
        }
        case kTypeReal: {
          if (value.size() < 8) return columns_.clear(), false;
          const std::uint64_t bits =
              std::uint64_t{wordAt(value.bytes(), 0)} | std::uint64_t{wordAt(value.bytes(), 1)} << 32;
          std::memcpy(&column.real[r], &bits, sizeof(double));
          break;
        }
        default: {
          const char* text = reinterpret_cast<const char*>(value.bytes());
          column.text[r].assign(text, strnlen(text, static_cast<std::size_t>(value.size())));
          bytes += column.text[r].capacity();
          if (bytes > budgetBytes) return columns_.clear(), false;
          break;
        }
      }
    }
  }
  return true;
}

int HDecodedRecordKeys::compare(std::size_t a, std::size_t b) const {
  for (const Column& column : columns_) {
    const bool aNull = column.isNull[a] != 0;
    const bool bNull = column.isNull[b] != 0;
    if (aNull || bNull) {
      if (aNull == bNull) continue;
      return aNull ? -1 : 1;
    }
    int result = 0;
    switch (column.type) {
      case kTypeReal: {
        const double x = column.real[a];
        const double y = column.real[b];
        const bool xNaN = std::isnan(x), yNaN = std::isnan(y);
        result = xNaN || yNaN ? (xNaN == yNaN ? 0 : (xNaN ? 1 : -1)) : threeWay(x, y);
        break;
      }
      case kTypeVarchar: {
        const int c = column.text[a].compare(column.text[b]);
        result = (c > 0) - (c < 0);
        break;
      }
      default: result = threeWay(column.whole[a], column.whole[b]); break;
    }
    if (result != 0) return result;
  }
  return 0;
}
