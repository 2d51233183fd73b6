#pragma once

#include <memory>
#include <vector>

#include "dbengine/sql/execution/HRowSource.h"
#include "dbengine/storage/typedValues.h"

class HProjection;

// A compiled statement ready to run: open the root with the parameters,
// fetch to the end of data, close. Deleting the plan deletes the whole tree.
struct HQueryPlan {
  explicit HQueryPlan(HRowSource* root, int forUpdate = 0) : root(root), forUpdate(forUpdate) {}

  std::unique_ptr<HRowSource> root;
  // One entry per bind parameter; not owned.
  HParameterList parameters;
  // What RAW entries of the parameters point at.
  std::vector<HRawBytes> rawParameters;
  int forUpdate;
  // SELECT ... FOR UPDATE: the projection that locks each row it hands on,
  // which the executor gives its row locker. In the tree, not owned.
  HProjection* lockingProjection = nullptr;
};
