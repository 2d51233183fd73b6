/*
 * The tests place a status bar in a main window and check its two parts: a progress bar 15 cells
 * wide at the left and a label for the text in what remains. They also check that new text is
 * painted at once, without a message loop.
 */
#include "window/core/HStatusBar.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/window/core/frameTestKit_win32.h"
#include "window/controls/HLabel.h"
#include "window/controls/HProgressBar.h"
#include "window/core/HApplication.h"
#include "window/core/screenMetrics.h"

TEST(HStatusBar, ProgressAtTheLeftAndTheTextBesideIt) {
  settleThread();
  HApplication application("StatusTest");
  HostWindow main("status");
  application.setMainWindow(&main);
  // The bar is given no parent but takes the application's main window, so setMainWindow must come
  // first.
  HStatusBar* bar = new HStatusBar;
  EXPECT_EQ(bar->parent(), &main);
  const HSize& cell = standardCellSize();
  EXPECT_EQ(bar->progressBar()->width(), 15 * cell.cx);
  EXPECT_EQ(bar->height(), cell.cy);
  bar->move(0, 100, 400, cell.cy);
  EXPECT_EQ(bar->progressBar()->x(), 0);
  EXPECT_EQ(bar->progressBar()->height(), cell.cy);
  EXPECT_EQ(bar->label()->x(), 15 * cell.cx + 4);
  // The label gets the rest after a gap of 4: with cells 8 wide it would start at 124 and be 276
  // wide.
  EXPECT_EQ(bar->label()->width(), 400 - 15 * cell.cx - 4);
  application.setMainWindow(nullptr);
  settleThread();
}

TEST(HStatusBar, TextShowsAtOnceDuringLongWork) {
  settleThread();
  HApplication application("StatusTest");
  HostWindow main("status");
  // A hidden window gets no paint messages, so it must be shown for the final check to mean
  // anything.
  ShowWindow(main.hwnd(), SW_SHOWNOACTIVATE);
  application.setMainWindow(&main);
  HStatusBar* bar = new HStatusBar;
  bar->move(0, 0, 300, 20);
  InvalidateRect(main.hwnd(), nullptr, TRUE);
  bar->setText("Copying");
  std::unique_ptr<char[]> text(bar->label()->getText());
  EXPECT_STREQ(text.get(), "Copying");
  // The pending paint ran inside setText.
  EXPECT_FALSE(GetUpdateRect(main.hwnd(), nullptr, FALSE));
  application.setMainWindow(nullptr);
  settleThread();
}
