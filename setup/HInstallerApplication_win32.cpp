#include "setup/HInstallerApplication.h"

#include "setup/HSetupInstaller.h"
#include "window/core/appDialogs.h"

namespace {
// The language becomes the current one at once: no restart to ask for.
constexpr int kNoRestartNotice = 1;
}  // namespace

void HInstallerApplication::start(HPtrArray<char>& arguments) {
  HApplication::start(arguments);
  runInstaller();
}

void HInstallerApplication::runInstaller() {
  if (!chooseLanguage(nullptr, kNoRestartNotice)) return;
  HSetupInstaller installer;
  installer.run();
}
