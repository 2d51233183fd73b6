#pragma once

#include <memory>

#include "dbengine/sql/HRowSource.h"

// A compiled statement ready to run: open the root with the parameters,
// fetch to the end of data, close. Deleting the plan deletes the whole tree.
struct HQueryPlan {
  explicit HQueryPlan(HRowSource* root, int forUpdate = 0) : root(root), forUpdate(forUpdate) {}

  std::unique_ptr<HRowSource> root;
  // One entry per bind parameter; not owned.
  HParameterList parameters;
  int forUpdate;
};
