#pragma once

#include <cstdint>
#include <vector>

class HSqlValue;

// One equality of a left and a right column of a join.
struct HColumnPair {
  std::int32_t flags = 0;
  std::int32_t type = 0;
  // Stored row words (COLUMN_POS + 1) of the two columns.
  std::int32_t leftColumn = 0;
  std::int32_t rightColumn = 0;
  // The left column's place in the joined row; -1 until the plan is built.
  std::int32_t leftOutput = -1;
  // The right table's index key that reads the left value, once an index
  // scan takes the pair as a key; not owned.
  HSqlValue* keyHolder = nullptr;
};

// The equalities between the columns of two sources, named by their
// positions in the statement's tables (left the lower).
struct HJoinLink {
  HJoinLink(std::int32_t left, std::int32_t right) : left(left), right(right) {}
  std::int32_t left;
  std::int32_t right;
  std::vector<HColumnPair> pairs;
};
