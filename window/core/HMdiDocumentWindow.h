#pragma once

#include <cstdint>

#include "window/core/HTopWindow.h"

// A width and height that a document window keeps up to date.
struct HWindowSizeRecord {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A document window in the MDI frame's client. It has its own copy of the
// application's menu with tool bar and status bar, which the frame shows
// while it is active; it opens one cascade step on from the last one.
class HMdiDocumentWindow : public HTopWindow {
 public:
  // A null size record opens at the settings' document size; a record
  // gives the first size and then follows every new one. The frame lists
  // the window from the message loop, once the constructors are done.
  HMdiDocumentWindow(const char* title, HWindowSizeRecord* size);
  // Leaves the frame's lists; the bars go with the window.
  ~HMdiDocumentWindow() override;

  void activate();
  // A window kept is not closed by the frame's closeDocuments.
  int keep() const { return keep_; }
  void setKeep(int keep) { keep_ = keep; }

  // Fills the client with the one child, when there is exactly one, and
  // tells the size record.
  void notifySized() override;
  void activated() override;
  // The next document window opens maximised, or not.
  void maximise() override;
  void restore() override;
  // A fresh copy of the application's menu and bars.
  void installMenu() override;

 private:
  // Places the window one cascade step on, back at (0, 0) when that leaves
  // the MDI client; advances the settings' last position.
  void cascade(int& x, int& y, int width, int height);
  void dropFrameBars();
  void takeFrameBars(HFrameBars* bars);

  HWindowSizeRecord* size_;
  int keep_ = 0;
};
