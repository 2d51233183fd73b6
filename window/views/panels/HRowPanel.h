#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "window/core/HChildWindow.h"
#include "window/forms/HRowLayout.h"

class HFormLayoutItem;
class HImage;
class HImageButton;
class HLabel;
class HCallback;
class HValueHolderBase;

// A child window that lines up windows, labels, gaps and image buttons in
// one row and sizes itself to it. It listens to the windows in the row and
// lays out again when one of them changes size.
class HRowPanel : public HChildWindow {
 public:
  // Made at size 0; the first layout runs from the message loop, and not at
  // all when the panel is gone by then.
  HRowPanel(HWindow* parent, int border);
  ~HRowPanel() override;

  // The row owns the cell; an index past the end appends.
  void addItem(HFormLayoutItem* cell, int index);
  // Without a cell the window is centred vertically in one of its own.
  void addWindow(HWindow* window, int index, HFormLayoutItem* cell = nullptr);
  // A control sized in characters: columns wide, one line high.
  void addSizedControl(HValueHolderBase* source, int columns, int index);
  // The button belongs to the panel's lifetime; the command to the button.
  HImageButton* addImageButton(const HImage* image, HCallback* command, int index);
  HLabel* addLabel(const char* text, std::uint32_t style, int index);
  // A gap of 8 x 2.
  void addSpacer(int index);

  // Places the row and sizes the client area to it.
  virtual void relayout();
  int handleMessage(HMessage* message) override;

  HRowLayout& rowLayout() { return row_; }
  const HPtrArray<HWindow>& rowWindows() const { return windows_; }

 private:
  void joinRow(HWindow* window);

  HRowLayout row_;
  HPtrArray<HWindow> windows_;
  // The same windows as notifiers: a window's destruction message names
  // it only by this part.
  HPtrArray<HNotifier> notifiers_;
};
