/*
 * Puts up the application's common dialogs: message boxes, the Windows folder, colour and file
 * choosers, and options, language and about dialogs made from forms. The choosers fill a system
 * structure, wait for the user and report a cancel through their result: an empty path, 0 or a
 * null file name. Captions, settings and language come from the current application or program,
 * with a fallback or an early return when these are absent. optionsDialog() differs in returning
 * its form without showing it.
 */
#include "window/core/appDialogs.h"

#include <windows.h>
// After windows.h, which they need.
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTableMapping.h"
#include "foundation/geometry/HColor.h"
#include "foundation/io/HDocTypeList.h"
#include "foundation/io/HFileName.h"
#include "foundation/notify/HCallList.h"
#include "foundation/notify/HCallback.h"
#include "foundation/process/HProgram.h"
#include "foundation/text/HLanguage.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/HWideText.h"
#include "foundation/text/langText.h"
#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/HWindow.h"
#include "window/core/windowText.h"
#include "window/forms/HFixedTextType.h"
#include "window/forms/HForm.h"
#include "window/forms/HNullLocator.h"
#include "window/forms/HPageDialog.h"
#include "window/forms/HSingleButtonBar.h"
#include "window/forms/fileDialogFilter.h"
#include "window/forms/stockDialogs.h"

namespace {
// Null when there is no application or top window; the message box then has no owner.
HWND topWindowHandle() {
  HApplication* application = currentApplication();
  if (!application) return nullptr;
  HWindow* top = application->topWindow();
  return top ? top->hwnd() : nullptr;
}

// May still return null, when there is neither a caption nor program information.
const char* captionOrProgramName(const char* caption) {
  if (caption) return caption;
  HProgram* program = currentProgram();
  return program && program->info() ? program->info()->name() : nullptr;
}

// Uses up args, so a caller must not read from the list afterwards, only end it. The result is the
// identifier of the button pressed.
int showMessage(const char* caption, UINT style, const char* format, va_list args) {
  HStringBuilder text;
  vformatString(text, format, args);
  return showMessageBox(topWindowHandle(), text.text(), captionOrProgramName(caption), style);
}
}  // namespace

int messageBox(const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = showMessage(caption, MB_OK, format, args);
  va_end(args);
  return result == IDOK ? 1 : 0;
}

int messageBoxYesNoCancel(const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = showMessage(caption, MB_YESNOCANCEL, format, args);
  va_end(args);
  if (result == IDYES) return 1;
  if (result == IDNO) return 0;
  // Cancel, and any result other than Yes or No, counts as -1.
  return -1;
}

HString browseForFolder(const char* title) {
  // The shell's namespace objects behind the chooser need COM on this
  // thread; a thread that already has it keeps it (the count is balanced).
  HRESULT com = CoInitialize(nullptr);
  wchar_t displayName[MAX_PATH + 1] = {};
  const HWideText wideTitle(title);
  BROWSEINFOW info = {};
  info.hwndOwner = GetActiveWindow();
  info.pszDisplayName = displayName;
  info.lpszTitle = wideTitle.text();
  // Only folders of the file system can be chosen, as the result has to be a path.
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
  HString path;
  // A cancelled chooser gives no item list, and the path stays empty.
  if (LPITEMIDLIST items = SHBrowseForFolderW(&info)) {
    wchar_t chosen[MAX_PATH + 1] = {};
    if (SHGetPathFromIDListW(items, chosen) && chosen[0]) path = HWideText::narrow(chosen);
    // The item list belongs to the caller and came from the shell's allocator, so it must go back
    // to that one, not to delete or free.
    IMalloc* shellAllocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&shellAllocator)) && shellAllocator) {
      shellAllocator->Free(items);
      shellAllocator->Release();
    }
  }
  // S_FALSE, for a thread already initialised, also succeeds and needs its matching call; after a
  // failure there is nothing to balance.
  if (SUCCEEDED(com)) CoUninitialize();
  return path;
}

namespace {
// Static, because the dialog writes the user's custom colours back here: they last from one call
// to the next while the program runs.
COLORREF customColours[16] = {};

// Room for the longest path Windows has, so that a long name is a name and
// not a failure the dialog would report as a cancel.
constexpr DWORD kFileNameRoom = 32768;

// Opening demands an existing file; the saving flags demand only an existing folder.
constexpr DWORD kOpenFlags =
    OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
// Saving over an existing file asks first, as creating does.
constexpr DWORD kSaveFlags =
    OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;

// The low two bits of the mode select the title; a value that is neither save nor create counts as
// open.
const char* defaultFileTitle(int mode) {
  switch (mode & 3) {
    case kFileSave: return langText("Save", "Сохранить");
    case kFileCreate: return langText("Create", "Создать");
    default: return langText("Open", "Открыть");
  }
}
}  // namespace

// Returns 1 with the new colour, or 0 with color untouched. CC_RGBINIT makes the dialog start from
// the colour passed in.
int chooseColor(HColor& color) {
  CHOOSECOLORW info = {};
  info.lStructSize = sizeof info;
  info.hwndOwner = GetActiveWindow();
  info.rgbResult = color.colorRef();
  info.lpCustColors = customColours;
  info.Flags = CC_RGBINIT;
  if (!ChooseColorW(&info)) return 0;
  color = HColor::fromColorRef(info.rgbResult);
  return 1;
}

// The caller owns the returned name; null means that nothing was chosen.
HFileName* chooseFile(int mode, const HValueArray& codes, const char* title) {
  std::unique_ptr<HDocTypeList> types(fileDialogTypes(mode, codes));
  std::string filter = fileDialogFilter(*types);
  // The zeros make the dialog start without a file name, and the extra element lies beyond the
  // size the dialog is told.
  std::vector<wchar_t> file(kFileNameRoom + 1, 0);
  // The filter's pairs are separated by zeros and end with two.
  const HWideText wideFilter(filter.c_str(), static_cast<int>(filter.size()));
  const HWideText wideTitle(title ? title : defaultFileTitle(mode));
  OPENFILENAMEW info = {};
  info.lStructSize = sizeof info;
  info.hwndOwner = GetActiveWindow();
  info.lpstrFilter = wideFilter.text();
  // This goes both ways: it preselects a filter, counted from 1, and after the call holds the one
  // the user left selected, which applyFilterExtension() then needs.
  info.nFilterIndex = fileDialogFilterIndex(*types);
  info.lpstrFile = file.data();
  info.nMaxFile = kFileNameRoom;
  info.lpstrTitle = wideTitle.text();
  bool saving = (mode & 3) == kFileSave || (mode & 3) == kFileCreate;
  info.Flags = saving ? kSaveFlags : kOpenFlags;
  BOOL chosen = saving ? GetSaveFileNameW(&info) : GetOpenFileNameW(&info);
  if (!chosen || !file[0]) return nullptr;
  HFileName* name = new HFileName(HWideText::narrow(file.data()).text());
  applyFilterExtension(*name, *types, static_cast<int>(info.nFilterIndex));
  return name;
}

namespace {
// Runs from the options form's change handlers, so that the autostart setting is applied to the
// system as well as stored.
int applyAutostartSetting(void*) {
  HApplication* application = currentApplication();
  if (application && application->settings()) application->applyAutostart(*application->settings());
  return 1;
}
}  // namespace

// Returns null without settings. The two flags are bound to the settings' own members, so the
// settings must outlive the form.
HForm* optionsDialog() {
  HApplication* application = currentApplication();
  HAppSettings* settings = application ? application->settings() : nullptr;
  if (!settings) return nullptr;
  HStringBuilder title;
  formatString(title, "%s %s", application->info()->name(), langText("Options", "Параметры"));
  HForm* form = new HForm(title.text());
  form->setHelpTopic("optprog.html");
  form->addColumn(langText("Minimize into tray", "Свернуть в tray"), new HFixedLocator(&settings->trayMinimize),
                  new HFlagType);
  form->addColumn(langText("Invoke at Windows startup", "Запускать при старте Windows"),
                  new HFixedLocator(&settings->autostart), new HFlagType);
  form->changeHandlers().add(new HMethodCallback(nullptr, applyAutostartSetting));
  return form;
}

namespace {
constexpr int kLanguageNameColumns = 20;

// The language's name as a read-only text member: the name is kept inside
// the language, so the locator hands out a pointer to it of its own.
class LanguageNameLocator : public HMemberLocator {
 public:
  // Returns the address of name_, not the text itself, so the result changes with the next call
  // for another object. A request for writing gets null, which keeps the name read-only.
  void* locate(void* object, int forWriting) override {
    if (!object || forWriting) return nullptr;
    name_ = const_cast<char*>(static_cast<HLanguage*>(object)->name());
    return &name_;
  }
  HMemberLocator* clone() const override { return new LanguageNameLocator; }

 private:
  char* name_ = nullptr;
};
}  // namespace

int chooseLanguage(const char* title, int noNotice) {
  HApplication* application = currentApplication();
  // The application's language wins over the global one.
  HLanguage* current = application && application->language() ? application->language() : currentLanguage();
  HTableMapping mapping;
  mapping.addColumn("Language list", new LanguageNameLocator, new HStringType(0, kLanguageNameColumns, 1));
  HPtrArray<void> languages;
  for (int i = 0; i < languageList().count(); ++i) languages.add(languageList().at(i));
  // Goes in as the language to preselect and comes back as the user's choice.
  void* chosen = current;
  if (!listChoiceDialog(title ? title : "Select language", &mapping, &languages, &chosen, nullptr,
                        "common/optlang.html"))
    return 0;
  auto* language = static_cast<HLanguage*>(chosen);
  if (!language) return 0;
  // Without an application the choice can only be set globally.
  if (application) {
    application->setLanguage(language);
  } else {
    setCurrentLanguage(language);
  }
  // The notice is passed through "%s" so that a percent sign in it would not be read as a format.
  if (!noNotice)
    messageBox(language->name(), "%s",
               langText("You should restart app to take effect\n", "Необходимо перезапустить приложение\n"));
  return 1;
}

namespace {
constexpr int kAboutX = 200;
constexpr int kAboutY = 200;
constexpr int kVersionShift = 16;
constexpr std::uint32_t kMinorMask = 0xFFFF;

// Null or empty texts get no row, so missing program details leave no gap.
void addAboutRow(HForm& form, const char* text) {
  if (text && text[0]) form.addColumn(nullptr, new HNullLocator, new HFixedTextType(text));
}
}  // namespace

void showAbout() {
  HProgram* program = currentProgram();
  const HProgramInfo* info = program ? program->info() : nullptr;
  if (!info) return;
  HStringBuilder title;
  formatString(title, langText("About %s", "О %s"), info->name());
  HForm* form = new HForm(title.text());
  addAboutRow(*form, info->description());
  HStringBuilder notice;
  formatString(notice, langText("(c) %s. All rights reserved.", "(c) %s. Все права защищены."), info->maker());
  addAboutRow(*form, notice.text());
  addAboutRow(*form, info->webAddress());
  HStringBuilder version;
  // The high part of the version is the major number and the low 16 bits the minor: 0x00020005
  // shows as 2.5.
  formatString(version, langText("Version %d.%d", "Версия %d.%d"), static_cast<int>(info->version() >> kVersionShift),
               static_cast<int>(info->version() & kMinorMask));
  addAboutRow(*form, version.text());
  {
    // The inner scope ends the dialog before the form is deleted, because the dialog's destructor
    // still unlinks itself from the form.
    HPageDialog dialog(nullptr, form, kAboutX, kAboutY);
    dialog.setButtonBar(new HSingleButtonBar(&dialog, "&Ok"));
    dialog.runModal();
  }
  delete form;
}
