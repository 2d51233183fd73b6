/*
 * Runs the application object from registration to shutdown. Construction makes it the current
 * application, start loads the settings and switches to the stored language, and shutdown saves
 * them and notifies listeners. Menu commands come back through small free functions that receive
 * the application as an untyped pointer and call its methods. Help and message boxes take their
 * owner from topWindow, so an open dialog comes before the main window.
 */
#include "window/core/HApplication.h"

#include <windows.h>

#include "foundation/io/HFileName.h"
#include "foundation/io/HShellManager.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/text/HLanguage.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/langText.h"
#include "web/document/HDocument.h"
#include "window/core/HAppSettings.h"
#include "window/core/HDialogWindow.h"
#include "window/core/HFontCache.h"
#include "window/core/HFrameBars.h"
#include "window/core/HHtmlHelp.h"
#include "window/core/HMainWindow.h"
#include "window/core/HMenu.h"
#include "window/core/HShowFormCall.h"
#include "window/core/HStatusBar.h"
#include "window/core/HTitledWindow.h"
#include "window/core/appDialogs.h"
#include "window/core/frameDialogProc.h"
#include "window/core/startup.h"
#include "window/core/windowText.h"

namespace {
HApplication* current = nullptr;

HString programFilePath() { return HProgram::modulePath(); }

// Null when there is neither a dialog nor a main window; the box or help window then has no owner.
HWND ownerWindow(const HApplication* application) {
  HWindow* top = application->topWindow();
  return top ? top->hwnd() : nullptr;
}

// The cast back is valid because the menus register these functions with an HApplication pointer
// as the callback's object.
int exitCommand(void* application) {
  static_cast<HApplication*>(application)->exit();
  return 0;
}

int helpContentsCommand(void* application) {
  static_cast<HApplication*>(application)->showHelpContents();
  return 0;
}

int languageCommand(void*) {
  chooseLanguage(nullptr, 0);
  return 0;
}

int aboutCommand(void*) {
  showAbout();
  return 0;
}
}  // namespace

HApplication* currentApplication() { return current; }

HApplication::HApplication(const char* programName)
    : HProgram(programName), fontCache_(new HFontCache), helpFile_(new HFileName(programFilePath())) {
  // The help file sits beside the program under the same base name: tool.exe leads to tool.chm.
  helpFile_->setExtension("chm");
  current = this;
  installCallQueuePoster();
}

HApplication::~HApplication() {
  delete currentDocument_;
  delete settings_;
  delete fontCache_;
  delete helpFile_;
  // Tested first so that destroying this object does not unregister another application
  // constructed after it.
  if (current == this) current = nullptr;
}

void HApplication::start(HPtrArray<char>&) { loadSettings(); }

void HApplication::loadSettings() {
  if (!settings_) settings_ = new HAppSettings;
  // When loading fails the language stays as it was, which on a first call is null. The settings
  // object remains, holding its defaults.
  if (!settings_->load(info()->title())) return;
  language_ = findLanguage(settings_->languageName());
  setCurrentLanguage(language_);
}

void HApplication::setLanguage(HLanguage* language) {
  language_ = language;
  setCurrentLanguage(language);
  // A null language leaves the stored name alone, so the next save keeps the last real choice.
  if (settings_ && language) settings_->setLanguageName(language->name());
}

void HApplication::saveSettings() {
  if (settings_) settings_->save(info()->title());
}

void HApplication::shutdown() {
  // Cleared first, so that from here on topWindow finds only dialogs and listeners told of the
  // closing see no main window.
  mainWindow_ = nullptr;
  saveSettings();
  if (HProgram* program = currentProgram()) {
    HNotifyMessage closing(kNotifyClosing, program);
    program->broadcast(&closing);
  }
}

HWindow* HApplication::topWindow() const {
  if (HDialogEntry* last = dialogList().last()) return last->object;
  return mainWindow_;
}

void HApplication::showHelpTopic(const char* topic) const {
  HStringBuilder text;
  // Joins file and topic in the HTML Help form, such as tool.chm::/intro.htm.
  formatString(text, "%s::/%s", helpFile_->path(), topic);
  HHtmlHelp::instance().show(ownerWindow(this), text.text(), HHtmlHelp::kDisplayTopic);
}

void HApplication::showHelpContents() const {
  HHtmlHelp::instance().show(ownerWindow(this), helpFile_->path(), HHtmlHelp::kDisplayContents);
}

void HApplication::showStatusText(const char* text) const {
  HStatusBar* bar = mainWindow_ ? mainWindow_->statusBar() : nullptr;
  if (bar) bar->setText(text);
}

void HApplication::restartNotice() const {
  HStringBuilder text;
  formatString(text,
               langText("You should restart %s to take effect\n",
                        "Необходимо перезапустить %s чтобы изменения были эффективны\n"),
               info()->name());
  showMessageBox(ownerWindow(this), text.text(), info()->name(), MB_OK);
}

void HApplication::applyAutostart(const HAppSettings& settings) const {
  HStringBuilder command;
  // The quotes keep a path with spaces together as one argument when Windows runs the command.
  formatString(command, "\"%s\" -autostart", programFilePath().text());
  // Only the exact value 1 turns autostart on; 0 and any other number turn it off.
  HShellManager::instance().setAutostart(info()->name(), command.text(), settings.autostart == 1);
}

HFrameBars* HApplication::createMainMenu() {
  HFrameBars* bars = new HFrameBars;
  HMenu* menu = bars->menuBar();
  HMenuPopupItem* file = menu->insertPopup(nullptr, langText("&File", "&Файл"), HMenu::kAppend);
  menu->insertCommand(file, langText("E&xit", "В&ыход"), new HMethodCallback(this, exitCommand), HMenu::kAppend);
  HMenuPopupItem* options = menu->insertPopup(nullptr, langText("&Options", "С&ервис"), HMenu::kAppend);
  // The form is created while the menu is built, not when the command is chosen, and goes to the
  // callback. A null form leaves the entry out.
  if (HForm* form = optionsDialog()) {
    menu->insertCommand(options, langText("Program", "Программа"), new HShowFormCall(form), HMenu::kAppend);
  }
  menu->insertCommand(options, langText("Language", "Язык"), new HMethodCallback(this, languageCommand),
                      HMenu::kAppend);
  HMenuPopupItem* help = menu->insertPopup(nullptr, langText("&Help", "&Справка"), HMenu::kAppend);
  menu->insertCommand(help, langText("&Contents", "&Вызов справки"), new HMethodCallback(this, helpContentsCommand),
                      HMenu::kAppend);
  menu->insertSeparator(help, HMenu::kAppend);
  menu->insertCommand(help, langText("&About", "&О программе"), new HMethodCallback(this, aboutCommand),
                      HMenu::kAppend);
  return bars;
}

HMenu* HApplication::createTrayMenu() {
  HMenu* menu = new HPopupMenu(nullptr);
  menu->insertCommand(nullptr, langText("E&xit", "В&ыход"), new HMethodCallback(this, exitCommand), HMenu::kAppend);
  if (HForm* form = optionsDialog()) {
    // Position 0 puts Options above the Exit entry that is already there.
    menu->insertCommand(nullptr, langText("&Options", "С&ервис"), new HShowFormCall(form), 0);
  }
  return menu;
}

// The leading :: selects the free function; without it the method would call itself endlessly.
HForm* HApplication::optionsDialog() { return ::optionsDialog(); }

void HApplication::setCurrentDocument(HDocument* document, const char* name) {
  // Setting the same document again, perhaps under a new name, must not delete it. The name is
  // read only after this deletion, so it must not point into the old document.
  if (document != currentDocument_) delete currentDocument_;
  currentDocument_ = document;
  currentDocumentName_ = HString(document ? name : nullptr);
  // The cast gives null both for a missing main window and for a titled window of another class,
  // and the title update is then skipped.
  if (HMainWindow* main = dynamic_cast<HMainWindow*>(mainWindow_)) main->updateTitle();
}

void HApplication::exit() {
  HWND window = mainWindow_ ? mainWindow_->hwnd() : nullptr;
  // Posted rather than sent, so a menu command returns before the message loop handles the close.
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
}
