/*
 * Computes the select list: each child row is read into work_, locked first if the statement asks
 * for it, and turned into one new value per item. The child's owned values are freed at the end of
 * every fetch, so the output must not refer to them.
 */
#include "dbengine/sql/execution/HProjection.h"

#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/typedValues.h"

int HProjection::open(HStorage& storage, const HParameterList& parameters) {
  for (auto& item : items_) {
    if (!item->prepare(storage, parameters)) return 0;
  }
  if (!child_->open(storage, parameters)) return 0;
  status = 0;
  child_->outputTypes(childTypes_);
  return 1;
}

int HProjection::fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) {
  atEnd = 0;
  work_.clear();
  int ok = child_->fetch(storage, work_, atEnd, session);
  if (ok && !atEnd && lockTable_ != 0) {
    const std::size_t n = work_.size();
    if (n < 2 || !locker_) {
      ok = 0;
    } else {
      // The child's last two words are the row number and the row element, in that order.
      lockedRow_ = static_cast<std::int32_t>(work_[n - 2]);
      ok = locker_(lockTable_, lockedRow_, work_[n - 1]);
    }
  }
  if (ok && !atEnd) {
    row.assign(items_.size(), 0);
    std::size_t done = 0;
    for (; done < items_.size(); ++done) {
      if (!items_[done]->evaluate(storage, row[done], work_.data(), 1)) break;
    }
    if (done < items_.size()) {
      ok = 0;
      // If item 2 fails, the values of items 0 and 1 are already made and nobody else would free
      // them.
      for (std::size_t i = 0; i < done; ++i) {
        if (row[i] != 0) freeValue(storage, row[i], items_[i]->resultType());
      }
      row.clear();
    } else if (lockTable_ != 0) {
      row.push_back(lockTable_);
      row.push_back(static_cast<std::uint32_t>(lockedRow_));
    }
  }
  freeOwnedValues(storage, work_, childTypes_);
  if (!ok) status = child_->status;
  return ok;
}
