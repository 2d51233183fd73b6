// The uninstaller carried by the setup program. The product's real
// uninstaller, which reads the uninstall log "uninstall.dat", is not part of
// this system; this one says so when it is started.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxA(nullptr,
              "This is a stand-in for the Morvanta uninstaller, installed by the Morvanta setup program "
              "together with the uninstall log uninstall.dat.\n\n"
              "The real product uninstaller is not part of this system: nothing is removed.",
              "Morvanta uninstaller", MB_OK | MB_ICONINFORMATION);
  return 0;
}
