#pragma once

#include <cstdint>

#include "foundation/geometry/HPoint.h"
#include "window/core/HChildWindow.h"

class HLayoutItem;
class HScrollBar;

// A scrolling child window that shows one layout item (an HTML page box):
// laid out at the client width, painted where it is visible, scrolled by
// its two bars and the cursor keys. Links are shown, not followed.
class HHtmlWindow : public HChildWindow {
 public:
  // viewFlags.
  // The horizontal range reaches one client width past the content.
  static constexpr std::uint32_t kWideRange = 1;
  // The window deletes its content when it is replaced and with the window.
  static constexpr std::uint32_t kOwnsContent = 2;
  // The vertical range reaches one client height past the content.
  static constexpr std::uint32_t kTallRange = 4;
  // Every size change lays the content out again at the new width.
  static constexpr std::uint32_t kRelayoutOnSize = 8;

  // Border style 2, a sunken client edge. The first content is set from the
  // deferred calls, once the window is fully made, unless a content was set
  // meanwhile.
  HHtmlWindow(HWindow* parent, HLayoutItem* firstContent, int x, int y, int width, int height);
  ~HHtmlWindow() override;

  void setContent(HLayoutItem* item);
  // Lays the content out once, updates the ranges and tells the listeners.
  void relayout();
  void layoutContent();
  void updateRanges();
  void notifyChanged();
  // The point in window coordinates.
  HLayoutItem* hitTest(const HPoint& point, int exact);
  // A box in content coordinates, or null for all that is visible, painted
  // now.
  void repaint(const HRect* box);
  void scrollIntoView(const HRect* rect);
  void scrollTo(const HPoint& point);

  // What the deferred call runs: the first content, unless another came
  // first.
  void takeFirstContent();

  void notifySized() override;
  int onCommand(HWindow* source, HMessage* message) override;
  void onKey(int key) override;
  void paint(HCanvas& canvas) override;

  HLayoutItem* content() const { return content_; }
  // (horizontal, vertical) scroll offsets in content pixels.
  HPoint scrollOffset() const;
  HScrollBar* horizontalScroll() const;
  HScrollBar* verticalScroll() const;

  std::uint32_t viewFlags = 0;

 private:
  // Both bars for the content shown at that size.
  void setRanges(int width, int height);
  void layoutAt(int width, int height);

  HLayoutItem* content_ = nullptr;
  HLayoutItem* firstContent_;
  bool contentSet_ = false;
  bool updatingRanges_ = false;
};
