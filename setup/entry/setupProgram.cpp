// The setup program: its one application object, which the window library's
// entry routine starts. The whole installation runs inside that start; with
// no main window the program then ends.
#include "setup/HInstallerApplication.h"

HInstallerApplication installerApplication;
