/*
 * Carries one installation from the wizard to the closing message. run drives it: the wizard
 * collects the user's choices, target_ turns file names into paths under the chosen folder,
 * copyFiles writes the carried files, and registerShellItems makes the program groups, shortcuts
 * and registry entries. Copying and registration both add their results to uninstallLog_, so run
 * opens that log before the first copy. Steps return nonzero for success, and run skips copying,
 * registration or the final message once what they depend on has failed.
 */
#include "setup/HInstaller.h"

#include <cstring>
#include <memory>

#include "foundation/io/HFile.h"
#include "foundation/io/HFileName.h"
#include "foundation/io/HFileStream.h"
#include "foundation/io/HShellManager.h"
#include "foundation/io/systemFunctions.h"
#include "foundation/process/HCopyProcess.h"
#include "foundation/serial/HBinaryTagStream.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/langText.h"
#include "setup/HFileTransferPage.h"
#include "setup/HFolderChain.h"
#include "setup/HFolderPage.h"
#include "setup/HLicensePage.h"
#include "setup/HRegistryValueEntry.h"
#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/appDialogs.h"
#include "window/forms/HWizard.h"

namespace {
// Written, created or truncated, and others may read it meanwhile.
constexpr std::uint16_t kWriteMode = HFile::kWrite | HFile::kCreateAlways;

// Makes the file's folder with every missing parent. When that fails after
// part of the chain was made, the part goes again: a failed run leaves no
// empty folders behind.
bool makeFolderOf(const HFileName& file) {
  std::unique_ptr<char[]> directory(file.parts(HFileName::kDirectory));
  // Built before any folder is created: afterwards, the new folders could not be told from those
  // that were already there.
  HFolderChain chain(directory.get());
  if (file.createDirectory()) return true;
  chain.removeMade();
  return false;
}

HString formatted(const char* format, const char* a, const char* b = nullptr) {
  HStringBuilder builder;
  formatString(builder, format, a, b);
  return builder.toString();
}
}  // namespace

// The pages receive the addresses of licenseText_ and of the installation folder, not their
// present values. A licence loaded after construction therefore still reaches the page, provided
// it is loaded before run.
HInstaller::HInstaller(const char* product, const char* maker)
    : caption_(formatted(langText("%s installion", "Установка %s"), product)) {
  target_ = new HInstallTarget(maker, product);
  target_->useDefaultInstallDir();
  wizard_ = new HWizard(formatted(langText("%s Setup", "Установка %s"), product).text());
  wizard_->add(new HLicensePage(product, &licenseText_));
  wizard_->add(new HFolderPage(product, target_->installDirAddress()));
}

// The wizard goes first because its pages hold addresses inside target_ and this object. After a
// run that got past opening the log, the log stream also lives until here.
HInstaller::~HInstaller() {
  delete wizard_;
  delete target_;
  delete uninstallLog_;
  delete[] licenseText_;
}

void HInstaller::tell(const char* format, const char* argument) const { messageBox(caption_.text(), format, argument); }

// A null file gives an empty path, so callers may pass an optional file such as the main program
// without checking it.
HString HInstaller::installedPath(HEmbeddedFile* file) const {
  if (!file) return HString("");
  HString name;
  file->name(name);
  return target_->filePath(name.text());
}

void HInstaller::loadLicenseText(HEmbeddedFile& file) {
  int size = file.size();
  char* text = new char[size + 1];
  file.rewind();
  int got = file.read(text, size);
  // The terminator follows the bytes really read, not the announced size: with size 1000 and 600
  // bytes read, text[600] ends the string. A failed or empty read gives an empty licence.
  text[got > 0 ? got : 0] = '\0';
  delete[] licenseText_;
  licenseText_ = text;
}

void HInstaller::run() {
  int ok = wizard_->run();
  if (!ok) return;
  // Has to follow the wizard, where the folder may still change, and precede the registry values,
  // which are skipped while the target has no macro expander.
  target_->prepare();

  HFileName log(target_->filePath(kLogName));
  if (!makeFolderOf(log)) {
    // Told as the copy would tell it, before anything is written.
    HString folder = log.partsString(HFileName::kDirectory);
    tell(langText("Unable to create folder %s.", "Невозможно создать папку %s."), folder.text());
    return;
  }
  uninstallLog_ = new HBinaryTagStream(log.path(), true);
  if (!uninstallLog_->isOpen()) {
    // Without its log the product cannot be uninstalled: nothing is copied.
    tell(langText("Unable to create file %s.", "Невозможно создать файл %s."), log.path());
    delete uninstallLog_;
    uninstallLog_ = nullptr;
    return;
  }
  uninstallLog_->writeInt(kTagLogStart, kLogStartValue);
  // The same tag is written twice, first with the product's name and then with the main program's
  // path. Only the order tells them apart, so it must stay.
  uninstallLog_->writeString(kTagProduct, target_->product().text());
  uninstallLog_->writeString(kTagProduct, installedPath(mainProgramFile_).text());

  ok = copyFiles();
  if (ok) {
    HApplication* application = currentApplication();
    const char* language = application && application->settings() ? application->settings()->languageName() : nullptr;
    // Queued before registerShellItems, which applies the whole list at its end. Without an
    // application, settings or language name the value is stored as empty text.
    registryValues_.add(new HRegistryValueEntry(nullptr, "language", language ? language : ""));
    ok = registerShellItems();
  }
  // Written after a failed copy or registration too, so the log has its end mark behind whatever
  // entries were made.
  uninstallLog_->writeInt(kTagLogEnd, 0);
  if (ok) ok = postInstall();
  if (ok) {
    const char* product = target_->product().text();
    messageBox(nullptr,
               langText("Installation of %s successfully finished.\nPrior to use %s You should restart Your computer.",
                        "Установка %s успешно завершена.\nПеред первым запуском %s необходимо перезагрузить Ваш "
                        "компьютер."),
               product, product);
  }
}

int HInstaller::copyFiles() {
  HFileTransferPage page;
  int ok = page.showModeless();
  std::int32_t total = 0;
  // The total must be known before the first file starts, as the page measures overall progress
  // against it. It includes the uninstaller, which is copied last.
  for (int i = 0; i < payloadFiles_.count(); ++i) total += payloadFiles_.at(i)->size();
  if (uninstallerFile_) total += uninstallerFile_->size();
  page.setOverallTotal(total);
  for (int i = 0; ok && i < payloadFiles_.count(); ++i) ok = copyFile(page, *payloadFiles_.at(i));
  if (ok && uninstallerFile_) ok = copyFile(page, *uninstallerFile_);
  if (ok && uninstallLog_) {
    // The count precedes the names so that a reader knows how many follow. It covers the payload
    // files only: three of them plus an uninstaller are logged as 3.
    uninstallLog_->writeInt(kTagItemCount, payloadFiles_.count());
    for (int i = 0; i < payloadFiles_.count(); ++i)
      uninstallLog_->writeString(kTagItem, installedPath(payloadFiles_.at(i)).text());
  }
  if (page.handle()) page.closeModeless();
  return ok;
}

int HInstaller::copyFile(HFileTransferPage& page, HEmbeddedFile& file) {
  HFileName path(installedPath(&file));
  if (!makeFolderOf(path)) {
    HString folder = path.partsString(HFileName::kDirectory);
    tell(langText("Unable to create folder %s.", "Невозможно создать папку %s."), folder.text());
    return 0;
  }
  // The result is not looked at: whether the file can be written is decided by opening it below.
  path.remove();
  // The inner block closes the output before the stored time is set, since writing to the file
  // afterwards would change that time again.
  int copied = 0;
  {
    HFile output(path.path(), kWriteMode);
    HFileStream stream(HString(path.path()), &output);
    HCopyProcess copy(&file, &stream, kCopyBlockSize, nullptr);
    page.startFile(path.path(), file.size());
    if (!output.isOpen()) {
      tell(langText("Unable to create file %s.", "Невозможно создать файл %s."), path.path());
      return 0;
    }
    if (copy.begin()) {
      while (copy.step()) page.setProgress(copy.position());
      // step also ends the loop when the copy breaks off, so only the position proves success:
      // 8,000 of 10,000 bytes counts as a failure.
      copied = copy.position() == file.size();
    }
    if (!copied) {
      // The streams carry no error text of their own: the message names
      // the file, followed by whatever the copy could say.
      HString error;
      copy.errorText(error);
      HStringBuilder text;
      formatString(text, langText("Unable to write file %s.", "Невозможно записать файл %s."), path.path());
      if (error.text() && error.text()[0]) formatString(text, "\n%s", error.text());
      // The finished text is passed as an argument, so a percent sign in a path or error is not
      // read as a format.
      messageBox(caption_.text(), "%s", text.text());
    }
    copy.end();
  }
  if (copied) path.setFileTime(file.storedDateTime());
  return copied;
}

int HInstaller::registerShellItems() {
  HShellManager& shell = HShellManager::instance();
  const char* maker = target_->maker().text();
  const char* product = target_->product().text();
  const char* groupMessage = langText("Unable to create program group %s", "Невозможно создать программную группу %s");
  int ok = 1;
  HShellFolder* group = shell.createProgramGroup(nullptr, maker);
  if (!group) {
    tell(groupMessage, maker);
    ok = 0;
  }
  if (ok) {
    uninstallLog_->writeString(kTagGroup, group->path().text());
    // From here group means the product's group inside the maker's, and the shortcuts below go
    // into it. Each group is logged as soon as it exists.
    group = shell.createProgramGroup(group, product);
    if (group) {
      uninstallLog_->writeString(kTagGroup, group->path().text());
    } else {
      tell(groupMessage, product);
      ok = 0;
    }
  }
  for (int i = 0; ok && i < shortcuts_.count(); ++i) {
    HShortcutEntry* shortcut = shortcuts_.at(i);
    ok = shortcut->create(shell, group, *target_);
    if (!ok) tell(langText("Unable to create shell link %s", "Невозможно создать ссылку %s"), shortcut->title().text());
  }
  if (ok) {
    uninstallLog_->writeInt(kTagItemCount, shortcuts_.count());
    for (int i = 0; i < shortcuts_.count(); ++i) uninstallLog_->writeString(kTagItem, shortcuts_.at(i)->title().text());
  }
  HString program = installedPath(mainProgramFile_);
  if (ok) {
    HString command;
    // The quotes keep a path with spaces in one piece, as in "C:\My App\remove.exe" -u
    // uninstall.dat. Without an uninstaller the command stays empty.
    if (uninstallerFile_) command = formatted("\"%s\" -u uninstall.dat", installedPath(uninstallerFile_).text());
    ok = shell.registerApplication(product, program.text(), command.text());
    if (!ok) tell("%s", langText("Unable to register application", "Невозможно зарегистировать приложение"));
  }
  for (int i = 0; ok && i < documentTypes_.count(); ++i) {
    HDocumentTypeEntry* type = documentTypes_.at(i);
    ok = type->registerWith(shell, program.text());
    if (!ok)
      tell(langText("Unable to register document type %s", "Невозможно зарегистировать тип документа %s"),
           type->extension().text());
  }
  // This loop does not depend on ok: the values are applied even when an earlier shell step
  // failed.
  for (int i = 0; i < registryValues_.count(); ++i) registryValues_.at(i)->apply(*target_);
  return ok;
}

// Returns 1 whether or not autostart is wanted, and the outcome of setting it does not affect the
// installation's result.
int HInstaller::postInstall() {
  if (autostart_) {
    HString command = formatted("\"%s\" -autostart", installedPath(mainProgramFile_).text());
    HShellManager::instance().setAutostart(target_->product().text(), command.text(), true);
  }
  return 1;
}
