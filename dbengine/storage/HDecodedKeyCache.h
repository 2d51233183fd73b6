#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dbengine/storage/HColumnDesc.h"
#include "dbengine/storage/HDecodedValue.h"
#include "dbengine/storage/HElementWatcher.h"

class HStorage;

// The key values of table rows that index searches compared, kept decoded
// beside the page cache: a search through an index meets the same upper
// rows again and again, and reading each from its pages is what costs.
// An entry is forgotten when its row's slot changes (insertRow, deleteRow,
// dropRelation) or when its record or one of its values is allocated,
// changed or freed (the allocation manager tells); the whole cache goes at
// a trim when it holds too many rows.
class HDecodedKeyCache : public HElementWatcher {
 public:
  struct Row {
    // Key columns beyond this position are compared from the stored row.
    static constexpr int kMaxPosition = 32;
    const HDecodedValue& value(int position) const { return values[static_cast<std::size_t>(position - 1)]; }
    std::uint32_t record = 0;
    // Bit p - 1: the value of column position p is decoded.
    std::uint32_t decoded = 0;
    // By column position - 1.
    std::vector<HDecodedValue> values;
  };

  // The row with every key column decoded, or null when a key has no
  // decoded form or the row cannot be read: the caller then reads the
  // stored row (and meets its failure there). A row met for the first time
  // is decoded but not kept; it stays valid until the next such row but one.
  const Row* row(HStorage& storage, std::uint32_t relation, std::int32_t rowNumber, HKeyList keys);

  // Starts over when the cache holds too many rows; rows handed out before
  // stay valid until then (or until an element changes).
  void trim();
  void forgetRow(std::uint32_t relation, std::int32_t rowNumber);
  void forgetAll();
  void elementChanged(std::uint32_t address) override;

 private:
  void watch(std::uint32_t address, std::uint64_t rowKey);
  // Decodes the keys not yet in the row; kept rows watch their elements.
  bool fill(HStorage& storage, Row& entry, HKeyList keys, std::uint64_t rowKey, bool kept);

  std::unordered_map<std::uint64_t, Row> rows_;
  // Rows read once and not kept, each valid until the next but one such row
  // (a comparison holds two).
  Row scratch_[2];
  int nextScratch_ = 0;
  // Row number + 1 of the last row met once per hash slot.
  std::vector<std::uint64_t> seen_;
  // A bit for the elements that some entry was read from (by a hash of the
  // address; owners_ tells for sure).
  std::vector<std::uint64_t> watched_;
  // The words of watched_ that have a bit set, so that starting over costs
  // what was watched, not the whole address range.
  std::vector<std::uint32_t> watchedWords_;
  // Which rows each watched element was read for (a value may be shared by
  // a row's versions).
  std::unordered_multimap<std::uint32_t, std::uint64_t> owners_;
};
