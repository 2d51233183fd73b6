/*
 * Stores a window's title and help topic, passing the title to Windows and the topic to the
 * application.
 */
#include "window/core/HTitledWindow.h"

#include "window/core/HApplication.h"
#include "window/core/windowText.h"

HTitledWindow::~HTitledWindow() {
  HApplication* application = currentApplication();
  if (application && application->mainWindow() == this) application->setMainWindow(nullptr);
}

void HTitledWindow::help() {
  HApplication* application = currentApplication();
  if (helpTopic_.text() && application) application->showHelpTopic(helpTopic_.text());
}

void HTitledWindow::setTitle(const char* text) {
  title_ = HString(text);
  // The title is kept even without a window; a null text is shown as an empty caption.
  if (HWND window = hwnd()) setWindowText(window, title_.text() ? title_.text() : "");
}
