#include "dbengine/storage/HDecodedKeyCache.h"

#include <algorithm>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"

using dataFile::wordAt;

namespace {

// Rows kept before the cache starts over, about 1 MiB: enough for the upper
// levels of the indexes in use, which every search passes.
constexpr std::size_t kMaxRows = 1u << 12;
// Rows met once, by a hash of their number: 128 KiB.
constexpr int kSeenBits = 14;
constexpr std::size_t kSeenSlots = std::size_t{1} << kSeenBits;
// The watched elements as bits by a hash of their address, 64 KiB: a bit
// that two elements share only costs a lookup in the list of owners.
constexpr int kWatchBits = 19;

std::uint32_t watchBit(std::uint32_t address) { return (address * 0x9E3779B1u) >> (32 - kWatchBits); }

std::uint64_t rowKey(std::uint32_t relation, std::int32_t rowNumber) {
  return std::uint64_t{relation} << 32 | static_cast<std::uint32_t>(rowNumber);
}

}  // namespace

const HDecodedKeyCache::Row* HDecodedKeyCache::row(HStorage& storage, std::uint32_t relation, std::int32_t rowNumber,
                                                   HKeyList keys) {
  if (storage.alloc == nullptr) return nullptr;
  for (const HColumnDesc& key : keys) {
    if (key.type != kTypeRelation &&
        (!HDecodedValue::decodable(key.type) || key.position < 1 || key.position > Row::kMaxPosition))
      return nullptr;
  }
  const std::uint64_t k = rowKey(relation, rowNumber);
  auto found = rows_.find(k);
  if (found == rows_.end()) {
    // A row is kept from its second search on: the rows near an index's
    // root come back in every search, those near its leaves seldom, and
    // they would crowd the others out.
    if (seen_.empty()) seen_.assign(kSeenSlots, 0);
    std::uint64_t& seen = seen_[(k * 0x9E3779B97F4A7C15ull) >> (64 - kSeenBits)];
    if (seen != k + 1) {
      seen = k + 1;
      Row& scratch = scratch_[nextScratch_];
      nextScratch_ ^= 1;
      scratch = Row{};
      if (getRow(storage, relation, rowNumber, scratch.record) == 0) return nullptr;
      return fill(storage, scratch, keys, k, false) ? &scratch : nullptr;
    }
    std::uint32_t record = 0;
    if (getRow(storage, relation, rowNumber, record) == 0) return nullptr;
    Row entry;
    entry.record = record;
    found = rows_.emplace(k, std::move(entry)).first;
    watch(record, k);
  }
  return fill(storage, found->second, keys, k, true) ? &found->second : nullptr;
}

bool HDecodedKeyCache::fill(HStorage& storage, Row& entry, HKeyList keys, std::uint64_t k, bool kept) {
  bool complete = true;
  for (const HColumnDesc& key : keys) {
    if (key.type == kTypeRelation) continue;
    const std::uint32_t bit = 1u << (key.position - 1);
    if ((entry.decoded & bit) != 0 && entry.value(key.position).type == key.type) continue;
    complete = false;
    break;
  }
  if (complete) return true;
  HLockedElement record(*storage.alloc, entry.record);
  if (!record) return false;
  for (const HColumnDesc& key : keys) {
    if (key.type == kTypeRelation) continue;
    const auto p = static_cast<std::size_t>(key.position - 1);
    // A key decoded for another index stays, and is watched once.
    if ((entry.decoded & (1u << p)) != 0 && entry.value(key.position).type == key.type) continue;
    std::uint32_t element = 0;
    if (!keyWord(record, key, element)) return false;
    if (entry.values.size() <= p) entry.values.resize(p + 1);
    HDecodedValue value;
    if (!value.decode(*storage.alloc, element, key.type)) return false;
    entry.values[p] = std::move(value);
    entry.decoded |= 1u << p;
    if (kept && element != 0) watch(element, k);
  }
  return true;
}

void HDecodedKeyCache::trim() {
  if (rows_.size() >= kMaxRows) forgetAll();
}

void HDecodedKeyCache::forgetRow(std::uint32_t relation, std::int32_t rowNumber) {
  rows_.erase(rowKey(relation, rowNumber));
}

void HDecodedKeyCache::forgetAll() {
  rows_.clear();
  owners_.clear();
  for (std::uint32_t word : watchedWords_) watched_[word] = 0;
  watchedWords_.clear();
}

void HDecodedKeyCache::elementChanged(std::uint32_t address) {
  const std::uint32_t bit = watchBit(address);
  const std::size_t word = bit >> 6;
  if (word >= watched_.size() || (watched_[word] >> (bit & 63) & 1) == 0) return;
  // The bit stays: clearing it would need to know that no other row still
  // watches the element, and a stale bit costs one lookup.
  auto [first, last] = owners_.equal_range(address);
  for (auto owner = first; owner != last; ++owner) rows_.erase(owner->second);
  owners_.erase(first, last);
}

void HDecodedKeyCache::watch(std::uint32_t address, std::uint64_t rowKey) {
  owners_.emplace(address, rowKey);
  if (watched_.empty()) watched_.assign(std::size_t{1} << (kWatchBits - 6), 0);
  const std::uint32_t bit = watchBit(address);
  const std::size_t word = bit >> 6;
  if (watched_[word] == 0) watchedWords_.push_back(static_cast<std::uint32_t>(word));
  watched_[word] |= std::uint64_t{1} << (bit & 63);
}
