#pragma once

#include <cstdint>

#include "window/views/panels/HRowPanel.h"

class HImageButton;
class HPopupWindow;

// A row whose arrow button at the right end opens a popup right under it,
// as wide as the row, filled with the content the subclass makes. When the
// content accepts (key 257) the subclass takes the chosen value, the
// drop-down posts changed (code 5) and the accept key from itself and the
// popup closes. The popup also goes when the content or the popup window is
// destroyed (a popup deletes itself when it loses activation) and when the
// drop-down is hidden.
class HDropDownBase : public HRowPanel {
 public:
  // Flags: bits 0-1 the row's border, bits 4-5 the popup's.
  HDropDownBase(HWindow* parent, std::uint32_t flags);
  ~HDropDownBase() override;

  void setEnabled(int enabled) { enabled_ = enabled; }
  int isEnabled() const { return enabled_; }
  // Nothing when disabled or already open.
  void openPopup();
  // The popup and its content go, without accepting.
  void closePopup();

  // The row's own arithmetic: the shown control at the left at its own
  // width, the arrow after it, as high as the higher of the two.
  void relayout() override;
  void notifySized() override;
  void shown(int visible) override;
  int handleMessage(HMessage* message) override;

  HPopupWindow* popupWindow() const { return popup_; }
  HWindow* content() const { return content_; }
  HImageButton* arrowButton() const { return arrow_; }

 protected:
  // The content took a value: move it into the shown control.
  virtual void accept() = 0;
  // The content of the freshly opened popup, made in popupWindow().
  virtual HWindow* createPopup() = 0;
  // The control left of the arrow; null while there is none. Not pure: the
  // row lays out while the base is still being made.
  virtual HWindow* shownWindow() const { return nullptr; }
  // The shown control is given the row's width left of the arrow.
  virtual bool stretchesShownWindow() const { return false; }
  // The popup has gone (accepted, closed or destroyed).
  virtual void popupClosed() {}

 private:
  // The arrow at the right end, both vertically centred.
  void placeRow();
  void forgetPopup();

  HImageButton* arrow_ = nullptr;
  HPopupWindow* popup_ = nullptr;
  HWindow* content_ = nullptr;
  // The same two as notifiers: their destruction messages name them so.
  HNotifier* popupNotifier_ = nullptr;
  HNotifier* contentNotifier_ = nullptr;
  HSize naturalSize_;
  int enabled_ = 1;
  std::uint32_t popupStyle_;
};
