/*
 * Keeps catalog answers in one ordered map per system index, filled by keep and read by find until
 * a forget call empties them.
 */
#include "dbengine/storage/HCatalogRowCache.h"

// An empty list is an answer too; only null means nothing is kept.
const HCatalogRowCache::RowList* HCatalogRowCache::find(int index, const std::string& key) const {
  if (index < 0 || index >= kSystemIndexCount) return nullptr;
  auto found = answers_[index].find(key);
  return found == answers_[index].end() ? nullptr : &found->second;
}

void HCatalogRowCache::keep(int index, const std::string& key, const RowList& rows) {
  if (index >= 0 && index < kSystemIndexCount) answers_[index][key] = rows;
}

void HCatalogRowCache::forgetRelation(int relation) {
  for (int i = 0; i < kSystemIndexCount; ++i)
    if (systemIndex(i).relation == relation) answers_[i].clear();
}

void HCatalogRowCache::forgetAll() {
  for (auto& answers : answers_) answers.clear();
}
