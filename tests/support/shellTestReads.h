#pragma once

// Windows only: what the shell tests read back through the Windows API:
// registry values and keys, and shortcut files.
#include <windows.h>
// After windows.h, which they need.
#include <objidl.h>
#include <shlobj.h>

#include <string>

// Names no real program uses, different for each test process.
inline std::string unique(const char* stem) { return stem + std::to_string(GetCurrentProcessId()); }

inline bool keyExists(HKEY root, const std::string& path) {
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The REG_SZ value as stored, NUL included in the size; "(missing)" or
// "(not a string)" otherwise.
inline std::string stringValue(HKEY root, const std::string& path, const char* name) {
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "(missing)";
  char buffer[1024];
  DWORD size = sizeof buffer;
  DWORD type = 0;
  LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return "(missing)";
  if (type != REG_SZ || size == 0 || buffer[size - 1] != '\0') return "(not a string)";
  return std::string(buffer, size - 1);
}

struct LinkContents {
  std::string path, arguments, workingDirectory;
};

// Reads a shortcut file back through the shell's own link object.
inline bool readShellLink(const std::string& file, LinkContents& out) {
  CoInitialize(nullptr);
  bool done = false;
  IShellLinkA* link = nullptr;
  IPersistFile* persist = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
    char text[MAX_PATH];
    if (SUCCEEDED(persist->Load(wide, STGM_READ))) {
      done = SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH));
      out.path = text;
      done = done && SUCCEEDED(link->GetArguments(text, MAX_PATH));
      out.arguments = text;
      done = done && SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH));
      out.workingDirectory = text;
    }
  }
  if (persist) persist->Release();
  if (link) link->Release();
  CoUninitialize();
  return done;
}
