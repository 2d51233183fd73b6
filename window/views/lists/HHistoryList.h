#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "window/views/lists/HDropBounds.h"

class HRegistry;
class HRegistryKey;

// The texts a history combo offers, newest first, at most maxhistory of
// them. In the registry: the DWORD "maxhistory" and a subkey "history"
// with the string values "1" (the newest), "2", ...
class HHistoryList {
 public:
  explicit HHistoryList(std::int32_t maxHistory) : maxhistory(maxHistory < 0 ? 0 : maxHistory) {}

  // The text becomes the newest entry; an equal older one goes. Null adds
  // nothing.
  void record(const char* text);
  // Values named outside 1..maxhistory are ignored, the others keep their
  // order with the gaps closed; a missing subkey gives no entries.
  void load(HRegistry& registry, HRegistryKey* key);
  // Values of the subkey beyond the entries written are removed, so that a
  // shorter history does not read back longer.
  void save(HRegistry& registry, HRegistryKey* key) const;

  HDropBounds bounds;
  HPtrArray<char> entries{HPtrArrayBase::kOwning, 10, 10};
  std::int32_t maxhistory;
};
