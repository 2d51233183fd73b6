#pragma once

#include "foundation/geometry/HRect.h"
#include "foundation/notify/HListener.h"
#include "window/controls/imageButtonState.h"
#include "window/core/HCommandItem.h"

class HCallback;
class HCanvas;
class HImage;
class HRowPanel;

// A flat button drawn by its panel: the image on the button face, a thin
// raised edge while the mouse is over it, a sunken one while pressed and an
// etched grey image when disabled. A click runs its command. It listens to
// the panel and deletes itself when the panel goes.
class HImageButton : public HListener, public HCommandItem {
 public:
  // The image is not owned and must outlive the button; the command is.
  HImageButton(HRowPanel* panel, const HImage* image, HCallback* command);
  ~HImageButton() override;

  int handleMessage(HMessage* message) override;
  void setDisabled(int disabled) override;

  // In the panel's client coordinates; the image's size plus 4.
  HRect bounds;
  const HImageButtonState& state() const { return state_; }
  HRowPanel* panel() const { return panel_; }
  const HImage* normalImage() const { return normal_; }
  const HImage* disabledImage() const { return disabled_; }

 private:
  void draw(HCanvas& canvas) const;

  HRowPanel* panel_;
  // Kept for comparison: the panel's destruction message comes when only
  // this part of it is left.
  HNotifier* panelNotifier_;
  const HImage* image_;
  HImage* normal_;
  HImage* disabled_;
  HImageButtonState state_;
  // Set while the command runs: the button's destruction is told here.
  bool* gone_ = nullptr;
};
