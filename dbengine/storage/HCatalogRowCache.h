#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/systemCatalog.h"

// The answers of the system indexes, kept per database so that a statement
// does not seek the catalog for what the one before it found: per system
// index, the rows {row number, element} found for a key. A change to the
// rows of a system relation forgets what its indexes answered.
class HCatalogRowCache {
 public:
  using RowList = std::vector<std::pair<std::int32_t, std::uint32_t>>;

  // The rows kept for the key of system index i, or null.
  const RowList* find(int index, const std::string& key) const;
  void keep(int index, const std::string& key, const RowList& rows);
  // Forgets the answers of every index over system relation r.
  void forgetRelation(int relation);
  void forgetAll();

 private:
  std::map<std::string, RowList> answers_[kSystemIndexCount];
};
