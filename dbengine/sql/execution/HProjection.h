#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dbengine/sql/execution/HExpression.h"
#include "dbengine/sql/execution/HFunctionCall.h"
#include "dbengine/sql/execution/HRowSource.h"

// The select list over a child's rows: one new value per item. The values
// are handed over to the receiver (a materialising parent takes them).
class HProjection : public HRowSource {
 public:
  explicit HProjection(HRowSource* child) : child_(child) {}

  // Takes the item; items are evaluated in the order they are added.
  void addItem(HFunctionCall* item) { items_.emplace_back(item); }

  // Locks one table row for the reading session: 1, or 0 with the reason in
  // the messages.
  using HRowLocker = std::function<int(std::uint32_t table, std::int32_t row, std::uint32_t element)>;
  // SELECT ... FOR UPDATE over the table (its DB$TABLES row): the child's
  // rows end with the row number and the row element of their table row.
  // Each row is locked through the locker before it is handed on, and the
  // output ends with the table and the row number, the row's HRowId. Without
  // a locker every fetch fails: such a read must not pass unlocked.
  void setLockTable(std::uint32_t table) { lockTable_ = table; }
  void setRowLocker(HRowLocker locker) { locker_ = std::move(locker); }
  std::uint32_t lockTable() const { return lockTable_; }

  int columnCount() const override { return static_cast<int>(items_.size()); }
  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override { return child_->rewind(storage); }
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;
  void close(HStorage& storage) override { child_->close(storage); }

 private:
  std::unique_ptr<HRowSource> child_;
  std::vector<std::unique_ptr<HFunctionCall>> items_;
  std::uint32_t lockTable_ = 0;
  HRowLocker locker_;
  std::int32_t lockedRow_ = -1;
  std::vector<std::int32_t> childTypes_;
  HRowValues work_;
};
