#pragma once

#include "dbengine/sql/execution/HSortingSource.h"

// The child's rows in key order. Stored values beyond the visible count are
// hidden sort columns, freed as each row is read and never returned. The
// output owns the values it is handed.
class HSortSource : public HSortingSource {
 public:
  HSortSource(HRowSource* child, std::vector<HColumnDesc> keys, std::vector<std::int32_t> types, int visible)
      : HSortingSource(child, std::move(keys), std::move(types)),
        visible_(
            visible < 0 ? 0 : (visible > static_cast<int>(types_.size()) ? static_cast<int>(types_.size()) : visible)) {
  }

  int columnCount() const override { return visible_; }
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;

 private:
  int visible_;
};
