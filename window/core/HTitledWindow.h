#pragma once

#include "foundation/text/HString.h"
#include "window/core/HWindow.h"

// A window with a title and a help topic: the base of dialogs and
// top-level frames.
class HTitledWindow : public HWindow {
 public:
  HTitledWindow(HWindow* parent, int x, int y, int width, int height) : HWindow(parent, x, y, width, height) {}

  // Shows the help topic, when there is one.
  void help() override;
  virtual void setTitle(const char* text);
  // Top-level frames attach the application's main menu here; the program
  // start calls it once the main window exists.
  virtual void installMenu() {}
  // The menu bar whose commands this window's WM_COMMAND runs; none here.
  virtual HMenu* menuBar() { return nullptr; }

  const HString& title() const { return title_; }
  const HString& helpTopic() const { return helpTopic_; }
  void setHelpTopic(const char* topic) { helpTopic_ = HString(topic); }

 protected:
  HString title_;
  HString helpTopic_;
};
