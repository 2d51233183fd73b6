#pragma once

#include <cstdint>
#include <memory>

#include "foundation/containers/HNamedStringList.h"
#include "foundation/grammar/HKeywordReplacer.h"
#include "foundation/io/HRegistry.h"
#include "foundation/text/HString.h"

// Where a product is installed: maker and product names, the installation
// folder, the product's registry key and the macros registry values are
// expanded with. Built while the wizard runs (the folder page changes the
// folder through folderAddress), then prepared once before anything is
// installed; only a prepared target is given to the install actions.
class HInstallTarget {
 public:
  static constexpr const char* kDefaultMaker = "Pelorin";
  static constexpr const char* kProgramDirMacro = "$PROGRAMDIR";

  // A null maker is the default maker.
  HInstallTarget(const char* maker, const char* product);
  virtual ~HInstallTarget();
  HInstallTarget(const HInstallTarget&) = delete;
  HInstallTarget& operator=(const HInstallTarget&) = delete;

  const HString& maker() const { return maker_; }
  const HString& product() const { return product_; }

  // Null until a folder is set.
  const char* installDir() const { return installDir_; }
  // A copy of folder (null for none); the previous folder is freed.
  void setInstallDir(const char* folder);
  // "<Program Files>\<maker>\<product>"; begins with a backslash when the
  // Program Files folder is not known, and the user can still change it.
  void useDefaultInstallDir();
  // The folder as a heap text (from new[]) that the folder page edits in
  // place: it frees the old text and stores the new one there.
  char** installDirAddress() { return &installDir_; }

  // The installation folder without trailing separators, so that a drive
  // root "C:\" and a folder typed with a final backslash give the same
  // paths as any other folder. Empty when there is no folder.
  HString folderText() const;
  // The path of a file in the installation folder: "folder\name", built
  // here for every installed file, the log, the shortcuts' targets and the
  // registry values that name files.
  HString filePath(const char* fileName) const;
  // True for a folder that names its drive ("C:\...") or network share
  // ("\\server\share..."); false for null, empty, relative and
  // drive-relative ("\folder", "C:folder") texts.
  static bool isFullPath(const char* folder);

  // Sets "$PROGRAMDIR" to the folder, builds the macro expander and opens
  // or creates HKEY_CURRENT_USER "Software\<maker>\<product>".
  void prepare();
  bool isPrepared() const { return replacer_ != nullptr; }

  HRegistry& registry() { return registry_; }
  // Null before prepare, or when the key could not be opened or created.
  HRegistryKey* productKey() const { return productKey_; }
  HNamedStringList& macros() { return macros_; }
  // Null before prepare.
  HKeywordReplacer* replacer() const { return replacer_.get(); }

 private:
  // Destroyed in reverse order: the expander before the macros it reads,
  // the macros, then the open keys, then the names. The destructor frees
  // the folder first.
  HString maker_;
  HString product_;
  HRegistry registry_;
  HRegistryKey* productKey_ = nullptr;
  HNamedStringList macros_{kOwnValues, 16, 16};
  std::unique_ptr<HKeywordReplacer> replacer_;
  char* installDir_ = nullptr;

  static constexpr std::uint32_t kOwnValues = 1;
};
