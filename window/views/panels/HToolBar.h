#pragma once

#include "window/views/panels/HRowPanel.h"

// The main window's row of tool buttons, under its menu bar.
class HToolBar : public HRowPanel {
 public:
  // In the application's main window, without a border.
  HToolBar();
  // The row starts at (2, 2) and the bar is 3 pixels larger than the row
  // each way, room for the buttons' edges.
  void relayout() override;
};
