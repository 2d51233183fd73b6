#pragma once

#include "foundation/text/HString.h"

// The application-level dialogs every part of the system reports through.
// They keep no state and run on the user-interface thread. The
// application's menus open them from the core; the bodies, built of forms
// and stock dialogs, live in window/forms/appDialogs_win32.cpp.

// A message box with an OK button, owned by the application's top window
// when there is one. A null caption is the program name. The text is the
// library's printf of format: a text that is already made is passed as the
// argument of "%s", never as the format. 1 when the box returned OK, else 0.
int messageBox(const char* caption, const char* format, ...);

// Yes, No and Cancel: 1 for Yes, 0 for No, -1 for Cancel or the close box.
int messageBoxYesNoCancel(const char* caption, const char* format, ...);

// The shell's folder chooser with the title above its tree. The chosen
// folder's path; an empty string when cancelled or when the choice is not a
// file-system folder.
HString browseForFolder(const char* title);

class HColor;
class HFileName;
class HValueArray;

// The colour chooser, starting at the colour. 1 and the new colour on OK;
// 0 and the colour unchanged on cancel. The 16 custom colours are kept for
// the process's later calls.
int chooseColor(HColor& color);

// The open or save chooser (mode: see fileDialogFilter.h) over the document
// types of the codes; a null title is the mode's own. Saving asks before an
// existing file is replaced. A new name the caller owns, or null on cancel.
HFileName* chooseFile(int mode, const HValueArray& codes, const char* title);

class HForm;

// The program's options: minimising into the tray and starting with
// Windows, bound to the application's settings; taking them over on OK
// writes or removes the start-up entry. Null without an application that
// has its settings. The caller owns the form.
HForm* optionsDialog();

// The interface language chosen from the language list (a null title is
// "Select language"), starting at the current one. On OK the application's
// language becomes the chosen one and, unless noNotice is set, a message
// asks for a restart; 1. On cancel nothing changes; 0.
int chooseLanguage(const char* title, int noNotice);

// The program's About box: its description, maker, web address and
// version in a dialog at (200, 200) whose one button, "&Ok", closes it.
void showAbout();
