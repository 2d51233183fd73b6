#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"

class HProjectOptions;

// An option group that the project options store has opened.
class HOptionNode {
 public:
  HOptionNode(HProjectOptions* store, std::int32_t objectId) : store(store), objectId(objectId) {}

  // The store that made the node (not owned).
  HProjectOptions* store;
  // The object_id of the group's row; 0 for the root group.
  std::int32_t objectId;
};

// The store's list of opened groups; the root group's node comes first.
class HOptionNodeArray : public HPtrArray<HOptionNode> {
 public:
  // A negative capacity or grow-by means 10.
  HOptionNodeArray(std::uint32_t flags, int capacity, int growBy) : HPtrArray(flags, capacity, growBy) {}
};
