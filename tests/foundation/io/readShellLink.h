#pragma once

// Windows only: reads shortcut files back for the tests that make them.
#include <windows.h>
// After windows.h, which they need.
#include <objidl.h>
#include <shlobj.h>

#include <string>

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

