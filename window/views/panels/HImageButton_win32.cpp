/*
 * Draws a button that has no window of its own and works from the messages of its panel. The
 * constructor prepares both images and links to the panel; after that handleMessage() paints,
 * follows the mouse and handles the panel's end. For a mouse event, state_ decides which actions
 * are due and the handler carries them out. The button deletes itself, so it must be created with
 * new.
 */
#include "window/views/panels/HImageButton.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/core/HCanvas.h"
#include "window/core/HImage.h"
#include "window/core/HMouseEvent.h"
#include "window/core/HPaintEvent.h"
#include "window/core/applicationColours.h"
#include "window/views/panels/HRowPanel.h"

namespace {
constexpr int kFrame = 2;  // the edge's room on each side of the image
constexpr int kSunkenEdge = 2;
constexpr int kThinRaisedEdge = 3;
}  // namespace

HImageButton::HImageButton(HRowPanel* panel, const HImage* image, HCallback* command)
    : HCommandItem(command), panel_(panel), panelNotifier_(panel), image_(image) {
  const HColor face = applicationColour(HAppSettings::kButtonFace);
  // A copy is changed, so the caller's image keeps its transparent background.
  normal_ = image_->copy();
  normal_->replaceTransparent(face);
  // Drawn opaque: the face colour is already in place of the background.
  normal_->setTransparentColor(HColor());
  disabled_ = image_->etched(applicationColour(HAppSettings::kButtonShadow),
                             applicationColour(HAppSettings::kButtonHighlight), face);
  panel_->link(this);
  // A 16 x 16 image makes a 20 x 20 button.
  bounds.cx = image_->width() + 2 * kFrame;
  bounds.cy = image_->height() + 2 * kFrame;
}

HImageButton::~HImageButton() {
  // Tells a handleMessage() call that is still running the command that the button no longer
  // exists.
  if (gone_) *gone_ = true;
  delete normal_;
  delete disabled_;
}

void HImageButton::setDisabled(int disabled) {
  state_.setDisabled(disabled != 0);
  // The panel does the painting, so it is the panel that must be redrawn.
  panel_->invalidate();
}

void HImageButton::draw(HCanvas& canvas) const {
  canvas.drawImage(bounds.x + kFrame, bounds.y + kFrame, state_.disabled ? *disabled_ : *normal_);
  if (!state_.hot) return;
  canvas.drawEdge(bounds.x, bounds.y, bounds.x + image_->width() + 2 * kFrame, bounds.y + image_->height() + 2 * kFrame,
                  state_.pressed ? kSunkenEdge : kThinRaisedEdge, false);
}

int HImageButton::handleMessage(HMessage* message) {
  HNotifier* panel = panelNotifier_;
  switch (message->type) {
    case kNotifyMessageType: {
      HNotifyMessage* notify = static_cast<HNotifyMessage*>(message);
      // No member may be touched after this; the return uses none.
      if (notify->code == kNotifyDestroyed && notify->sender == panel) delete this;
      return 0;
    }
    case kPaintEventType: {
      HPaintEvent* paint = static_cast<HPaintEvent*>(message);
      if (paint->code == 0 && paint->window == panel_ && paint->canvas) draw(*paint->canvas);
      return 0;
    }
    case kMouseEventType: {
      HMouseEvent* mouse = static_cast<HMouseEvent*>(message);
      if (mouse->sender != panel) return 0;
      bool inside = bounds.contains(mouse->point);
      HImageButtonState::Actions actions = state_.mouse(mouse->code, inside, panel_->hasCapture() != 0);
      // Released before the command runs, so that a window it opens does not start with the mouse
      // still captured by the panel.
      if (actions.releaseCapture) panel_->setCapture(false);
      if (actions.runCommand) {
        // The command may close the panel's window, and this button with it.
        bool gone = false;
        // The flag lives on the stack and can still be read after the button is deleted, when no
        // member can.
        gone_ = &gone;
        run();
        if (gone) return 0;
        // Reset, or a later destruction would write to a local variable that has ended.
        gone_ = nullptr;
      }
      if (actions.capture) panel_->setCapture(true);
      if (actions.trackLeave) panel_->trackMouseLeave();
      if (actions.repaint) panel_->invalidate();
      return 0;
    }
    default: return HListener::handleMessage(message);
  }
}
