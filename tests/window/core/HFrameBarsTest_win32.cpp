#include "window/core/HFrameBars.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/window/core/frameTestKit_win32.h"
#include "window/controls/HLabel.h"
#include "window/core/HApplication.h"
#include "window/core/HMenu.h"
#include "window/core/HStatusBar.h"
#include "window/views/panels/HToolBar.h"

namespace {
// A frame that keeps frame bars the way the main window does: the tool
// bar under the menu, the status bar at the bottom, the bars' menu set.
class BarsFrame : public HostWindow {
 public:
  BarsFrame() : HostWindow("frame bars") {}
  ~BarsFrame() override {
    if (bars) {
      bars->destroyBars();
      delete bars;
    }
  }
  void install() {
    HFrameBars* old = bars;
    bars = new HFrameBars;
    SetMenu(hwnd(), bars->menuBar()->handle());
    if (old) {
      old->destroyBars();
      delete old;
    }
    notifySized();
  }
  void notifySized() override {
    HostWindow::notifySized();
    if (!bars) return;
    const HRect& area = client();
    HToolBar* tools = bars->toolBar();
    tools->move(area.x, area.y, area.cx, tools->height());
    HStatusBar* status = bars->statusBar();
    status->move(area.x, area.y + area.cy - status->height(), area.cx, status->height());
  }
  HMenu* menuBar() override { return bars ? bars->menuBar() : nullptr; }
  HStatusBar* statusBar() override { return bars ? bars->statusBar() : nullptr; }
  HFrameBars* bars = nullptr;
};
}  // namespace

TEST(HFrameBars, BarsLiveOnTheMainWindowAndGoWithDestroyBars) {
  settleThread();
  HApplication application("FrameBarsTest");
  BarsFrame frame;
  ShowWindow(frame.hwnd(), SW_SHOWNOACTIVATE);
  application.setMainWindow(&frame);
  frame.install();
  settleThread();
  HFrameBars* bars = frame.bars;
  ASSERT_NE(bars->menuBar(), nullptr);
  EXPECT_EQ(GetMenu(frame.hwnd()), bars->menuBar()->handle());
  EXPECT_EQ(bars->toolBar()->parent(), &frame);
  EXPECT_EQ(bars->statusBar()->parent(), &frame);
  EXPECT_EQ(bars->toolBar()->y(), frame.client().y);
  EXPECT_EQ(bars->statusBar()->y() + bars->statusBar()->height(), frame.client().y + frame.client().cy);

  // The application's status texts reach the frame bars' status bar.
  application.showStatusText("Ready");
  std::unique_ptr<char[]> text(bars->statusBar()->label()->getText());
  EXPECT_STREQ(text.get(), "Ready");

  bars->hideBars();
  EXPECT_FALSE(IsWindowVisible(bars->toolBar()->hwnd()));
  EXPECT_FALSE(IsWindowVisible(bars->statusBar()->hwnd()));
  bars->showBars();
  EXPECT_TRUE(IsWindowVisible(bars->toolBar()->hwnd()));
  EXPECT_TRUE(IsWindowVisible(bars->statusBar()->hwnd()));

  // New bars replace the old: the old windows leave the frame.
  HWND oldTools = bars->toolBar()->hwnd();
  HWND oldStatus = bars->statusBar()->hwnd();
  frame.install();
  EXPECT_FALSE(IsWindow(oldTools));
  EXPECT_FALSE(IsWindow(oldStatus));
  EXPECT_EQ(frame.children().count(), 2);
  EXPECT_EQ(frame.statusBar(), frame.bars->statusBar());

  // A second destroyBars has nothing left to free.
  frame.bars->destroyBars();
  frame.bars->destroyBars();
  EXPECT_EQ(frame.bars->toolBar(), nullptr);
  EXPECT_EQ(frame.children().count(), 0);
  application.setMainWindow(nullptr);
  settleThread();
}

TEST(HFrameBars, BarsThatGoWithTheirWindowAreForgotten) {
  settleThread();
  HApplication application("FrameBarsTest");
  HostWindow frame("frame bars");
  application.setMainWindow(&frame);
  std::unique_ptr<HFrameBars> bars(new HFrameBars);
  ASSERT_NE(bars->toolBar(), nullptr);
  ASSERT_NE(bars->statusBar(), nullptr);
  // The main window deletes its children first, as when it is destroyed.
  frame.destroyChildren();
  EXPECT_EQ(bars->toolBar(), nullptr);
  EXPECT_EQ(bars->statusBar(), nullptr);
  bars->destroyBars();
  bars->hideBars();
  application.setMainWindow(nullptr);
  settleThread();
}
