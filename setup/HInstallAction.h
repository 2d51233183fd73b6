#pragma once

#include "foundation/text/HString.h"

class HInstallTarget;

// One change an installation makes under the product's registry key; the
// installer applies its actions in order, after the files are in place.
class HInstallAction {
 public:
  // A null subkey is the product key itself.
  HInstallAction(const char* subkey, const char* valueName) : subkey_(subkey), valueName_(valueName) {}
  virtual ~HInstallAction() = default;
  HInstallAction(const HInstallAction&) = delete;
  HInstallAction& operator=(const HInstallAction&) = delete;

  // Only a prepared target is given; nothing is written where its product
  // key could not be opened.
  virtual void apply(HInstallTarget& target) = 0;

  const HString& subkey() const { return subkey_; }
  const HString& valueName() const { return valueName_; }

 private:
  HString subkey_;
  HString valueName_;
};
