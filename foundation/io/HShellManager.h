#pragma once

#include <memory>

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

// Windows only: the program's registration with the shell.

struct HKEY__;

// A folder of the Start menu (or any folder shortcuts go into).
class HShellFolder {
 public:
  explicit HShellFolder(const char* path);
  // Empty when the folder has no path.
  HString path() const;

 private:
  struct Record {
    std::unique_ptr<char[]> path;
  };
  std::unique_ptr<Record> record_;
};

// Registers a program with the Windows shell: program groups, shortcut
// files, the App Paths and Uninstall entries, document types and the value
// that starts the program with Windows. The registry keys, value names and
// formats written here are read by the shell and by the uninstaller.
// Failures are reported by the result; nothing already written is undone.
class HShellManager {
 public:
  // Made on first use and kept until the process ends.
  static HShellManager& instance();
  virtual ~HShellManager() = default;
  HShellManager(const HShellManager&) = delete;
  HShellManager& operator=(const HShellManager&) = delete;

  // The current user's Start-menu Programs folder, created when missing;
  // every call adds a new folder object. Null when the shell cannot say.
  HShellFolder* programsFolder();
  // The folder name inside parent (the Programs folder when null), created
  // when missing; an existing folder is left as it is and still gets a new
  // folder object. Null when it cannot be made.
  HShellFolder* createProgramGroup(HShellFolder* parent, const char* name);
  // A folder object for an existing path.
  HShellFolder* addFolder(const char* path);
  // Removes the folder when it is empty (making it first when missing);
  // false for a folder that still holds entries.
  bool removeFolder(HShellFolder* folder);
  // Every folder found or made, in that order; the manager owns them.
  const HPtrArray<HShellFolder>& folders() const { return folders_; }

  // "folder\title.lnk", pointing at target with the arguments (none when
  // null), starting in the target's folder.
  bool createShortcut(HShellFolder* folder, const char* title, const char* target, const char* arguments);
  // Deletes the name, moved into the folder, with its extension set to lnk.
  bool deleteShortcut(HShellFolder* folder, const char* fileName);

  // The App Paths entry of the program file and, given an uninstall
  // command, the Uninstall entry of the name.
  bool registerApplication(const char* name, const char* programPath, const char* uninstallCommand);
  // ".extension" names typeKey, which carries the description and the icon
  // "iconFile,iconIndex". No open command is registered.
  bool registerFileType(const char* extension, const char* typeKey, const char* description, const char* iconFile,
                        int iconIndex);
  // Writes or deletes the value of the Run key; nothing happens when that key
  // is missing.
  void setAutostart(const char* valueName, const char* commandLine, bool enable);

 private:
  HShellManager() = default;

  HPtrArray<HShellFolder> folders_{HPtrArrayBase::kOwning, 10, 10};
};

// Deletes the App Paths and the Uninstall entry that registerApplication
// wrote; true when both went.
bool unregisterApplication(const char* name, const char* programPath);

// Deletes the subkey with all its values and subkeys, depth first. A name
// with an empty part (empty, or with a leading, trailing or doubled '\')
// is refused: it would name the parent itself and wipe all its entries.
bool deleteKeyTree(HKEY__* parent, const char* subkey);
