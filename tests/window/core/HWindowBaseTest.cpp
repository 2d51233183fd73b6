#include "window/core/HWindowBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A window whose frame is a fixed amount larger than its client area, as a
// caption and borders make it; with a wrapping menu bar the frame grows
// once the window gets narrow.
class FramedWindow : public HWindowBase {
 public:
  // With the default wrapBelow of 0 no width of zero or more is narrow enough to wrap, so the
  // frame height stays 30.
  FramedWindow(int width, int height, int wrapBelow = 0) : HWindowBase(0, 0, width, height), wrapBelow_(wrapBelow) {
    updateClient();
  }
  void move(int x, int y, int width, int height) override {
    moves.push_back(std::to_string(width) + "x" + std::to_string(height));
    // The bounds are set first because updateClient works from the new width and height.
    setBounds(x, y, width, height);
    updateClient();
  }
  std::vector<std::string> moves;

 private:
  void updateClient() {
    int frameHeight = 30 + (width() < wrapBelow_ ? 20 : 0);
    setClient(HRect(0, 0, width() - 10, height() - frameHeight));
  }
  int wrapBelow_;
};

class RecordingElement : public HBoundsElement {
 public:
  using HBoundsElement::HBoundsElement;
  void notifyMoved() override { events += "moved "; }
  void notifySized() override { events += "sized "; }
  std::string events;
};
}  // namespace

TEST(HWindowBase, SetClientSizeCorrectsTwiceAndOnlyWhenNeeded) {
  // 110 - 10 and 130 - 30 already give 100 by 100, so no move is made.
  FramedWindow same(110, 130);
  same.setClientSize(100, 100);
  EXPECT_TRUE(same.moves.empty());

  FramedWindow plain(200, 200);
  plain.setClientSize(100, 100);
  EXPECT_EQ(plain.moves, std::vector<std::string>({"110x130"}));
  EXPECT_EQ(plain.client().cx, 100);
  EXPECT_EQ(plain.client().cy, 100);

  // The first correction makes the menu wrap; the second makes up for it.
  FramedWindow wrapping(300, 300, 150);
  // From 300 by 300 the first move goes to 110x130. A width of 110 is below 150, so the frame
  // grows from 30 to 50 and leaves only 80 of client height; the second move adds the missing 20.
  wrapping.setClientSize(100, 100);
  EXPECT_EQ(wrapping.moves, std::vector<std::string>({"110x130", "110x150"}));
  EXPECT_EQ(wrapping.client().cy, 100);
}

TEST(HWindowBase, ResizeAndRelayoutMoveOnlyAsNeeded) {
  FramedWindow window(50, 60);
  window.resize(50, 60);
  EXPECT_TRUE(window.moves.empty());
  window.resize(70, 60);
  // The size is already right, so a layout is forced by going one pixel smaller both ways and back
  // again.
  window.forceRelayout();
  EXPECT_EQ(window.moves, std::vector<std::string>({"70x60", "69x59", "70x60"}));
}

TEST(HBoundsElement, ClientFollowsBoundsAndMovesAreToldBeforeSizes) {
  RecordingElement element(5, 6, 70, 80);
  // A new element's client area starts at 0, not at the element's x of 5. After a move it does
  // start at x, even in the first case below, which changes nothing and tells nothing.
  EXPECT_EQ(element.client().x, 0);
  EXPECT_EQ(element.client().cx, 70);
  struct Case {
    int x, y, width, height;
    const char* events;
  };
  // All cases run on one element, each compared with the one before: the third only resizes
  // because x is already 7.
  const Case cases[] = {
      {5, 6, 70, 80, ""},
      {7, 6, 70, 80, "moved "},
      {7, 6, 71, 80, "sized "},
      {1, 2, 3, 4, "moved sized "},
  };
  for (const Case& c : cases) {
    element.events.clear();
    element.move(c.x, c.y, c.width, c.height);
    EXPECT_EQ(element.events, c.events) << c.x << "," << c.y << " " << c.width << "x" << c.height;
    EXPECT_EQ(element.client().x, c.x);
    EXPECT_EQ(element.client().cy, c.height);
  }
}
