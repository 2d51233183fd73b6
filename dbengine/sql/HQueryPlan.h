#pragma once

#include <memory>
#include <vector>

#include "dbengine/sql/HRowSource.h"
#include "dbengine/storage/typedValues.h"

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
};
