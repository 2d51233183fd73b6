#include "window/core/HTitledWindow.h"

#include "window/core/HApplication.h"

void HTitledWindow::help() {
  HApplication* application = currentApplication();
  if (helpTopic_.text() && application) application->showHelpTopic(helpTopic_.text());
}

void HTitledWindow::setTitle(const char* text) {
  title_ = HString(text);
  if (HWND window = hwnd()) SetWindowTextA(window, title_.text() ? title_.text() : "");
}
