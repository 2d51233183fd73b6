#pragma once

// Windows only: what an installation of Morvanta leaves in the registry and
// the Start menu, removed before and after the tests that install.
#include <windows.h>
// After windows.h, which they need.
#include <shlobj.h>

#include <string>

#include "tests/support/registryTestArea.h"

// Removes what a complete installation adds, also what an interrupted run
// may have left: the key and everything below it.
inline void deleteTree(HKEY parent, const char* name) { RegDeleteTreeA(parent, name); }

constexpr const char* kWindowsKey = "Software\\Microsoft\\Windows\\CurrentVersion";

inline std::string programsFolder() {
  char path[MAX_PATH] = {};
  SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROGRAMS, TRUE);
  return path;
}

struct ShellLeftovers {
  ShellLeftovers() { clean(); }
  ~ShellLeftovers() { clean(); }
  static void clean() {
    RegistryTestArea::deleteCurrentUserTree("Software\\Pelorin\\Morvanta");
    std::string windows = kWindowsKey;
    deleteTree(HKEY_LOCAL_MACHINE, (windows + "\\App Paths\\morvanta.exe").c_str());
    deleteTree(HKEY_LOCAL_MACHINE, (windows + "\\Uninstall\\Morvanta").c_str());
    for (const char* key : {".mvq", ".mvd", "Morvanta.Base", "Morvanta.Dictionary"}) deleteTree(HKEY_CLASSES_ROOT, key);
    HKEY run;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (windows + "\\Run").c_str(), 0, KEY_ALL_ACCESS, &run) == ERROR_SUCCESS) {
      RegDeleteValueA(run, "Morvanta");
      RegCloseKey(run);
    }
    std::string group = programsFolder() + "\\Pelorin";
    for (const char* link : {"Morvanta", "Morvanta help", "Morvanta license", "Uninstall Morvanta"})
      DeleteFileA((group + "\\Morvanta\\" + link + ".lnk").c_str());
    RemoveDirectoryA((group + "\\Morvanta").c_str());
    RemoveDirectoryA(group.c_str());
  }
};
