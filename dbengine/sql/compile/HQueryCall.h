#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class HExpression;
class HQueryColumn;

// An argument of a function call item.
class HQueryArgument {
 public:
  explicit HQueryArgument(std::int32_t type) : type(type) {}
  virtual ~HQueryArgument() = default;
  // The argument's evaluation object, new and owned by the caller; perRow
  // as for HQueryColumn::makeArgument.
  virtual HExpression* makeExpression(int perRow) const = 0;
  virtual int isAggregated() const = 0;

  // 0 for "*".
  std::int32_t type;
};

// "*": a NULL, never aggregated.
class HStarArgument : public HQueryArgument {
 public:
  HStarArgument() : HQueryArgument(0) {}
  HExpression* makeExpression(int perRow) const override;
  int isAggregated() const override { return 0; }
};

// An item as an argument; the item belongs to its source or to the
// statement's expression items.
class HFunctionArgument : public HQueryArgument {
 public:
  explicit HFunctionArgument(const HQueryColumn* item);
  HExpression* makeExpression(int perRow) const override;
  int isAggregated() const override;
  const HQueryColumn* item() const { return item_; }

 private:
  const HQueryColumn* item_;
};

// A function call as compiled: which function (-1 until matched) and its
// arguments, owned.
struct HQueryCall {
  std::int32_t functionNumber = -1;
  std::vector<std::unique_ptr<HQueryArgument>> arguments;
  int isAggregateFunction = 0;
};
