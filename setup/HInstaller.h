#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"
#include "setup/HDocumentTypeEntry.h"
#include "setup/HEmbeddedFile.h"
#include "setup/HInstallAction.h"
#include "setup/HInstallTarget.h"
#include "setup/HShortcutEntry.h"

class HBinaryTagStream;
class HFileTransferPage;
class HWizard;

// One installation of one product: the wizard that asks for the licence and
// the folder, the files copied into that folder, the Start-menu group and
// shortcuts, the shell registrations, the registry values and the uninstall
// log "uninstall.dat" that records what was made. The configuration of a
// product fills the lists; run does the rest.
class HInstaller {
 public:
  // Tags of the uninstall log's records.
  static constexpr std::int32_t kTagLogStart = 1;
  static constexpr std::int32_t kTagGroup = 3;
  static constexpr std::int32_t kTagProduct = 5;
  static constexpr std::int32_t kTagItem = 6;
  static constexpr std::int32_t kTagItemCount = 7;
  static constexpr std::int32_t kTagLogEnd = 8;
  static constexpr std::int32_t kLogStartValue = 0x1C210001;
  static constexpr const char* kLogName = "uninstall.dat";
  static constexpr int kCopyBlockSize = 4096;

  // A null maker is the default maker.
  HInstaller(const char* product, const char* maker);
  virtual ~HInstaller();
  HInstaller(const HInstaller&) = delete;
  HInstaller& operator=(const HInstaller&) = delete;

  // The wizard, then (unless it was cancelled) the log, the files, the
  // shell items, the registry values and the closing message. Every failure
  // is told once and stops the steps that depend on it.
  virtual void run();
  // After a successful installation: the autostart value when asked for.
  // 1 to go on.
  virtual int postInstall();

  // 1 when every file was copied; the copy records go to the log then.
  int copyFiles();
  // 1 when the file is in the installation folder with its stored time.
  int copyFile(HFileTransferPage& page, HEmbeddedFile& file);
  // Program groups, shortcuts, the application and the document types; the
  // registry values are written whatever happened before. 1 when all of
  // what depends on success was done.
  int registerShellItems();

  HInstallTarget& target() { return *target_; }
  HWizard& wizard() { return *wizard_; }
  const HString& caption() const { return caption_; }
  const char* licenseText() const { return licenseText_; }
  HBinaryTagStream* uninstallLog() const { return uninstallLog_; }
  std::int32_t autostart() const { return autostart_; }
  void setAutostart(std::int32_t on) { autostart_ = on; }

  HPtrArray<HEmbeddedFile>& payloadFiles() { return payloadFiles_; }
  HPtrArray<HShortcutEntry>& shortcuts() { return shortcuts_; }
  HPtrArray<HDocumentTypeEntry>& documentTypes() { return documentTypes_; }
  HPtrArray<HInstallAction>& registryValues() { return registryValues_; }
  HEmbeddedFile* uninstallerFile() const { return uninstallerFile_; }
  void setUninstallerFile(HEmbeddedFile* file) { uninstallerFile_ = file; }
  HEmbeddedFile* mainProgramFile() const { return mainProgramFile_; }
  void setMainProgramFile(HEmbeddedFile* file) { mainProgramFile_ = file; }

  // The whole of the file, read from its start, as the licence text with a
  // NUL after what was read; a previous text is freed.
  void loadLicenseText(HEmbeddedFile& file);

  // The installed path of a carried file ("" for none).
  HString installedPath(HEmbeddedFile* file) const;

 private:
  void tell(const char* format, const char* argument) const;

  HInstallTarget* target_;
  HWizard* wizard_;
  HString caption_;
  char* licenseText_ = nullptr;
  HBinaryTagStream* uninstallLog_ = nullptr;
  std::int32_t autostart_ = 0;
  HPtrArray<HEmbeddedFile> payloadFiles_{0, 10, 10};
  HPtrArray<HShortcutEntry> shortcuts_{HPtrArrayBase::kOwning, 10, 10};
  HPtrArray<HDocumentTypeEntry> documentTypes_{HPtrArrayBase::kOwning, 10, 10};
  HPtrArray<HInstallAction> registryValues_{HPtrArrayBase::kOwning, 10, 10};
  HEmbeddedFile* uninstallerFile_ = nullptr;
  HEmbeddedFile* mainProgramFile_ = nullptr;
};
