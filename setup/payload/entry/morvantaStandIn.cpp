// The main program carried by the setup program. The product's real main
// program is not part of this system; this one says so when it is started.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxA(nullptr,
              "This is a stand-in for the Morvanta main program, installed by the Morvanta setup program "
              "to show where the product's program goes.\n\n"
              "The real product program is not part of this system.",
              "Morvanta", MB_OK | MB_ICONINFORMATION);
  return 0;
}
