#pragma once

#include "window/core/HApplication.h"

// The setup program's application: it never opens a main window. Its start
// asks for the interface language and then runs the whole installation in
// dialogs; when start returns, the program ends.
class HInstallerApplication : public HApplication {
 public:
  HInstallerApplication() : HApplication(kProgramName) {}

  static constexpr const char* kProgramName = "Installer";

  // The settings and their language, then runInstaller.
  void start(HPtrArray<char>& arguments) override;
  // The language dialog (no restart notice); on OK Morvanta's installer
  // runs, on cancel nothing is installed.
  void runInstaller();
};
