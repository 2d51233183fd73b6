#pragma once

#include "setup/HInstallAction.h"

// A text value under the product key (or a subkey of it, created when
// missing), whose macros such as "$PROGRAMDIR" are expanded when it is
// written.
class HRegistryValueEntry : public HInstallAction {
 public:
  HRegistryValueEntry(const char* subkey, const char* valueName, const char* value);

  // Writes the expanded value as REG_SZ.
  void apply(HInstallTarget& target) override;

  const HString& value() const { return value_; }

 private:
  HString value_;
};
