#include <windows.h>
// After windows.h, which they need.
#include <objidl.h>
#include <shlobj.h>

#include <cstring>

#include "foundation/io/HDirectory.h"
#include "foundation/io/HFileName.h"
#include "foundation/io/HShellManager.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/HWideText.h"
#include "foundation/text/heapStrings.h"
#include "foundation/time/HDate.h"

namespace {
constexpr const char* kAppPathsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\%s";
constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%s";
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr DWORD kCurrentDirectoryChars = 2048;
constexpr DWORD kKeyNameChars = 130;  // names of up to 129 characters and the NUL

HString formatted(const char* format, ...) {
  HStringBuilder builder;
  va_list args;
  va_start(args, format);
  vformatString(builder, format, args);
  va_end(args);
  return builder.toString();
}

HKEY createKey(HKEY parent, const char* name) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(parent, HWideText(name).text(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// REG_SZ with its terminating NUL; a null name is the key's default value.
bool setString(HKEY key, const char* name, const char* text) {
  const HWideText value(text ? text : "");
  return RegSetValueExW(key, HWideText(name).text(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text()),
                        static_cast<DWORD>((value.length() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// A name whose parts are all non-empty: "", "\a", "a\" and "a\\b" would
// open the parent (or a sibling path) in place of the key meant.
bool isWholeKeyName(const char* name) {
  if (!name || !*name) return false;
  std::size_t length = std::strlen(name);
  if (name[0] == '\\' || name[length - 1] == '\\') return false;
  return std::strstr(name, "\\\\") == nullptr;
}

// COM for one call on the calling thread. S_FALSE (already initialised)
// still needs its matching uninitialise; a thread that runs in another
// apartment model answers RPC_E_CHANGED_MODE, can use COM as it is, and
// must not be uninitialised by us.
class ComScope {
 public:
  ComScope() : result_(CoInitialize(nullptr)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
};
}  // namespace

HShellFolder::HShellFolder(const char* path) : record_(std::make_unique<Record>()) {
  record_->path.reset(strDup(path));
}

HString HShellFolder::path() const { return HString(record_->path.get()); }

HShellManager& HShellManager::instance() {
  static HShellManager manager;
  return manager;
}

HShellFolder* HShellManager::programsFolder() {
  wchar_t path[MAX_PATH];
  if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROGRAMS, TRUE)) return nullptr;
  return addFolder(HWideText::narrow(path).text());
}

HShellFolder* HShellManager::addFolder(const char* path) { return folders_.add(new HShellFolder(path)); }

HShellFolder* HShellManager::createProgramGroup(HShellFolder* parent, const char* name) {
  if (!parent) parent = programsFolder();
  if (!parent) return nullptr;
  HString path = formatted("%s\\%s", parent->path().text(), name);
  wchar_t saved[kCurrentDirectoryChars];
  DWORD length = GetCurrentDirectoryW(kCurrentDirectoryChars, saved);
  if (length == 0 || length >= kCurrentDirectoryChars) return nullptr;
  const HWideText widePath(path);
  if (SetCurrentDirectoryW(widePath.text())) {
    SetCurrentDirectoryW(saved);
  } else if (!CreateDirectoryW(widePath.text(), nullptr)) {
    return nullptr;
  }
  return addFolder(path.text());
}

// The guard of an empty folder: a folder with entries left in it (shortcuts
// the user added) stays.
bool HShellManager::removeFolder(HShellFolder* folder) {
  if (!folder) return false;
  HDirectory directory(folder->path().text());
  if (directory.hasEntries()) return false;
  return directory.remove();
}

bool HShellManager::createShortcut(HShellFolder* folder, const char* title, const char* target, const char* arguments) {
  if (!folder) return false;
  ComScope com;
  if (!com.usable()) return false;
  Released<IShellLinkW> link;
  Released<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link.p))))
    return false;
  if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) return false;
  if (FAILED(link.p->SetPath(HWideText(target ? target : "").text()))) return false;
  if (arguments && FAILED(link.p->SetArguments(HWideText(arguments).text()))) return false;
  HString workingDirectory = HFileName(target).partsString(HFileName::kDirectory);
  if (FAILED(link.p->SetWorkingDirectory(HWideText(workingDirectory.text() ? workingDirectory.text() : "").text())))
    return false;
  HString linkPath = formatted("%s\\%s.lnk", folder->path().text(), title);
  return SUCCEEDED(file.p->Save(HWideText(linkPath).text(), TRUE));
}

bool HShellManager::deleteShortcut(HShellFolder* folder, const char* fileName) {
  if (!folder) return false;
  if (!fileName || !*fileName) return false;
  // The shortcut was saved as the title followed by ".lnk"; replacing the
  // title's last dot part instead would miss "Morvanta 1.0.lnk" and could
  // delete another file.
  std::size_t length = std::strlen(fileName);
  bool hasLinkExtension = length >= 4 && _stricmp(fileName + length - 4, ".lnk") == 0;
  HFileName name(hasLinkExtension ? HString(fileName) : formatted("%s.lnk", fileName));
  name.setDirectory(folder->path().text());
  return name.remove();
}

bool HShellManager::registerApplication(const char* name, const char* programPath, const char* uninstallCommand) {
  HFileName program(programPath);
  HString fileName = program.partsString(HFileName::kLastComponent);
  // An empty file or application name would make the key text end in '\'
  // and write onto the App Paths or Uninstall key itself, where every other
  // program's entry lives. Refused before anything is written.
  if (!fileName.length()) return false;
  if (uninstallCommand && (!name || !*name)) return false;
  HKEY appPath = createKey(HKEY_LOCAL_MACHINE, formatted(kAppPathsKey, fileName.text()).text());
  bool done = appPath != nullptr;
  if (done) {
    done = setString(appPath, nullptr, programPath) &&
           setString(appPath, "Path", program.partsString(HFileName::kDirectory).text());
    RegCloseKey(appPath);
  }
  if (!done || !uninstallCommand) return done;

  HKEY uninstall = createKey(HKEY_LOCAL_MACHINE, formatted(kUninstallKey, name).text());
  if (!uninstall) return false;
  HString today;
  HDate().toText(today);
  done = setString(uninstall, "DisplayName", name) && setString(uninstall, "UninstallString", uninstallCommand) &&
         setString(uninstall, "InstallDate", today.text());
  RegCloseKey(uninstall);
  return done;
}

bool HShellManager::registerFileType(const char* extension, const char* typeKey, const char* description,
                                     const char* iconFile, int iconIndex) {
  // An empty type key would put the description and the icon on
  // HKEY_CLASSES_ROOT itself, an empty extension would register ".".
  if (!extension || !*extension || !typeKey || !*typeKey) return false;
  HKEY dotted = createKey(HKEY_CLASSES_ROOT, formatted(".%s", extension).text());
  if (!dotted) return false;
  bool done = setString(dotted, nullptr, typeKey);
  RegCloseKey(dotted);
  if (!done) return false;
  HKEY type = createKey(HKEY_CLASSES_ROOT, typeKey);
  if (!type) return false;
  done = setString(type, nullptr, description);
  if (done) {
    HKEY icon = createKey(type, "DefaultIcon");
    done = icon && setString(icon, nullptr, formatted("%s,%d", iconFile, iconIndex).text());
    if (icon) RegCloseKey(icon);
  }
  RegCloseKey(type);
  return done;
}

void HShellManager::setAutostart(const char* valueName, const char* commandLine, bool enable) {
  HKEY run = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, HWideText(kRunKey).text(), 0, KEY_ALL_ACCESS, &run) != ERROR_SUCCESS) return;
  if (enable)
    setString(run, valueName, commandLine);
  else
    RegDeleteValueW(run, HWideText(valueName).text());
  RegCloseKey(run);
}

bool unregisterApplication(const char* name, const char* programPath) {
  HString fileName = HFileName(programPath).partsString(HFileName::kLastComponent);
  // An empty name would make the key text end in '\', naming every entry:
  // deleteKeyTree refuses it.
  bool appPath = deleteKeyTree(HKEY_LOCAL_MACHINE, formatted(kAppPathsKey, fileName.text()).text());
  bool uninstall = deleteKeyTree(HKEY_LOCAL_MACHINE, formatted(kUninstallKey, name).text());
  return appPath && uninstall;
}

bool deleteKeyTree(HKEY__* parent, const char* subkey) {
  if (!isWholeKeyName(subkey)) return false;
  HKEY key = createKey(parent, subkey);
  if (!key) return false;
  bool done = true;
  wchar_t name[kKeyNameChars];
  for (;;) {
    DWORD length = kKeyNameChars;
    if (RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (RegDeleteValueW(key, name) != ERROR_SUCCESS) {
      done = false;
      break;
    }
  }
  while (done) {
    DWORD length = kKeyNameChars;
    if (RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (!deleteKeyTree(key, HWideText::narrow(name).text())) done = false;
  }
  RegCloseKey(key);
  return done && RegDeleteKeyW(parent, HWideText(subkey).text()) == ERROR_SUCCESS;
}
