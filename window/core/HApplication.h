#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/HCallList.h"
#include "foundation/process/HProgram.h"
#include "foundation/text/HString.h"

class HAppSettings;
class HDocument;
class HFileName;
class HFrameBars;
class HFontCache;
class HForm;
class HLanguage;
class HMenu;
class HTitledWindow;
class HWindow;

// The program's one application object: a static object of a class derived
// from it makes itself the current application (and, as an HProgram, the
// current program). It holds the user settings and the interface language,
// the help file, the calls to run once the main window exists, and knows
// the main window. Its virtual operations are the program's hooks.
class HApplication : public HProgram {
 public:
  explicit HApplication(const char* programName);
  ~HApplication() override;

  // Loads the settings; a derived application then opens its main window
  // or does its whole job in dialogs.
  virtual void start(HPtrArray<char>& arguments);
  virtual void beforeMainWindowClose() {}
  // Reads the settings (made with their defaults on the first call) and
  // makes the stored language the current one.
  virtual void loadSettings();
  virtual void saveSettings();
  // New frame bars whose menu bar holds the standard menu: File with Exit;
  // Options with Program (the options form, when there is one) and
  // Language; Help with Contents and About. The caller owns them.
  virtual HFrameBars* createMainMenu();
  // A new popup menu for the tray icon: Options (when there is an options
  // form), then Exit. The caller owns it.
  virtual HMenu* createTrayMenu();
  // A new form of the program's options, owned by the caller; a program
  // without options returns null.
  virtual HForm* optionsDialog();
  virtual int queryClose() { return 1; }
  // Forgets the main window, saves the settings and tells the program's
  // listeners that it is closing.
  virtual void shutdown();

  HAppSettings* settings() const { return settings_; }
  HLanguage* language() const { return language_; }
  // Texts switch to the language at once; the settings (when loaded) keep
  // its name for the next save.
  void setLanguage(HLanguage* language);
  HFontCache* fontCache() const { return fontCache_; }
  const HFileName* helpFile() const { return helpFile_; }
  HCallList& startupCalls() { return startupCalls_; }
  HTitledWindow* mainWindow() const { return mainWindow_; }
  void setMainWindow(HTitledWindow* window) { mainWindow_ = window; }
  // The document the main window's title names; null when none.
  HDocument* currentDocument() const { return currentDocument_; }
  const HString& currentDocumentName() const { return currentDocumentName_; }
  // Takes the document (may be null), deleting the one before, and the
  // main window's title follows.
  void setCurrentDocument(HDocument* document, const char* name);
  // Posts WM_CLOSE to the main window, when there is one with a window.
  void exit();

  // The last open dialog, else the main window (may be null).
  HWindow* topWindow() const;
  void showHelpTopic(const char* topic) const;
  void showHelpContents() const;
  // The main window's status bar shows the text at once; nothing happens
  // without a main window or bar.
  void showStatusText(const char* text) const;
  // Asks for a restart after a change that needs one.
  void restartNotice() const;
  // Writes or deletes the Run-key value that starts the program minimised.
  void applyAutostart(const HAppSettings& settings) const;

 private:
  HFontCache* fontCache_;
  HLanguage* language_ = nullptr;
  HFileName* helpFile_;
  HCallList startupCalls_;
  HAppSettings* settings_ = nullptr;
  HTitledWindow* mainWindow_ = nullptr;
  HDocument* currentDocument_ = nullptr;
  HString currentDocumentName_;
};

// The application object, null before one is made and after it is gone.
HApplication* currentApplication();
