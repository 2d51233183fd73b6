/*
 * Checks which kind of progress display createProgress picks and what it leaves behind. With a
 * main window that has a status bar and mode 0, progress runs on that bar; in the other cases
 * tried, a dialog appears. Each test detaches the main window from the application before the
 * local window goes away.
 */
#include "window/controls/HStatusProgress.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/window/core/frameTestKit_win32.h"
#include "window/controls/HLabel.h"
#include "window/controls/HProgressBar.h"
#include "window/controls/HProgressDialog.h"
#include "window/core/HApplication.h"
#include "window/core/HStatusBar.h"

namespace {
std::string labelText(HStatusBar* bar) {
  // The returned array belongs to the caller, and unique_ptr<char[]> frees it with delete[].
  std::unique_ptr<char[]> text(bar->label()->getText());
  return text ? text.get() : "";
}
}  // namespace

TEST(HStatusProgress, ShowsOnTheStatusBarAndGivesItsTextBack) {
  settleThread();
  HApplication application("ProgressTest");
  HostWindow main("progress");
  application.setMainWindow(&main);
  main.status = new HStatusBar;
  main.status->move(0, 0, 300, 20);
  main.status->setText("Ready");
  {
    std::unique_ptr<HProgress> progress(createProgress("Sorting", 200, 0));
    ASSERT_NE(dynamic_cast<HStatusProgress*>(progress.get()), nullptr);
    EXPECT_EQ(labelText(main.status), "Sorting");
    progress->setCurrent(50);
    // 50 of 200 steps is a quarter.
    EXPECT_DOUBLE_EQ(main.status->progressBar()->fraction(), 0.25);
  }
  EXPECT_EQ(labelText(main.status), "Ready");
  EXPECT_DOUBLE_EQ(main.status->progressBar()->fraction(), 0.0);
  main.status = nullptr;
  application.setMainWindow(nullptr);
  settleThread();
}

TEST(HStatusProgress, DialogWhenAskedOrWithoutAStatusBar) {
  settleThread();
  HApplication application("ProgressTest");
  HostWindow main("progress");
  struct Case {
    bool withMain;
    bool withStatus;
    int mode;
  };
  // No main window, a main window without a status bar, and a bar overruled by mode 1.
  const Case cases[] = {{false, false, 0}, {true, false, 0}, {true, true, 1}};
  for (const Case& c : cases) {
    application.setMainWindow(c.withMain ? &main : nullptr);
    main.status = c.withStatus ? new HStatusBar : nullptr;
    {
      std::unique_ptr<HProgress> progress(createProgress("Copying", 10, c.mode));
      EXPECT_NE(dynamic_cast<HProgressDialog*>(progress.get()), nullptr) << c.withMain << c.withStatus << c.mode;
      EXPECT_EQ(progress->current(), 0);
    }
    // Runs after the scope has deleted the dialog, so the next case starts without this one's
    // status bar.
    main.destroyChildren();
    main.status = nullptr;
  }
  application.setMainWindow(nullptr);
  settleThread();
}
