#pragma once

#include "window/core/HMainWindow.h"

// The main window with one content window, which fills the room between
// the tool bar and the status bar.
class HSdiFrame : public HMainWindow {
 public:
  HSdiFrame();

  // The bars at the top and bottom, the content between them.
  void notifySized() override;
  // The content takes the activation.
  void activated() override;

  // The one child that is neither bar; null without one, or with several.
  HWindow* content() const;
};
