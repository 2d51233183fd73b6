#pragma once

#include "setup/HAppInstaller.h"

// The installer of Morvanta, which starts with Windows once installed.
class HSetupInstaller : public HAppInstaller {
 public:
  HSetupInstaller();
  ~HSetupInstaller() override;
};
