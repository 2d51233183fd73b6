/*
 * Checks a progress display from the painted bar up to the dialog that contains it. The bar is
 * painted into a bitmap, where its filled pixels are counted, and the window's update region shows
 * whether a repaint was requested. Above it, HBarProgress turns counts into a percentage and
 * passes a fraction to the bar when that percentage changes. The dialog adds labels for counts and
 * times, tested with a fixed clock so that elapsed time and estimate are predictable.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/window/controls/controlHarness.h"
#include "window/controls/HBarProgress.h"
#include "window/controls/HLabel.h"
#include "window/controls/HProgressBar.h"
#include "window/controls/HProgressDialog.h"
#include "window/core/HCanvas.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HDialogWindow.h"
#include "window/core/busyPump.h"
#include "window/core/frameDialogProc.h"

namespace {
// The bar painted into a 32-bit bitmap of its client size; the count of
// pixels in the highlight colour along its middle row, -1 when any pixel
// of the row is neither that nor the window colour.
int highlightedPixels(HProgressBar& bar) {
  int width = bar.client().cx;
  int height = bar.client().cy;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height stores the rows from the top down. With 32 bits per pixel the rows need no
  // padding, so row y starts at y * width.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  {
    // The canvas lives in its own block, so it is gone before the pixels are read. The context is
    // marked as borrowed because this function deletes the memory context itself.
    HCanvas canvas;
    canvas.context()->dc = memory;
    canvas.context()->kind = HDeviceContext::kBorrowed;
    bar.paint(canvas);
  }
  // GDI may batch its drawing, so it must be flushed before the bitmap's memory is read directly.
  GdiFlush();
  auto asPixel = [](COLORREF c) {
    // A COLORREF keeps red in the lowest byte, the bitmap keeps blue there. RGB(1, 2, 3) is
    // 0x030201 as a COLORREF and 0x010203 as a pixel.
    return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
  };
  std::uint32_t highlight = asPixel(GetSysColor(COLOR_HIGHLIGHT));
  std::uint32_t window = asPixel(GetSysColor(COLOR_WINDOW));
  const std::uint32_t* row = static_cast<const std::uint32_t*>(bits) + (height / 2) * width;
  int count = 0;
  int others = 0;
  for (int x = 0; x < width; ++x) {
    // The top byte carries no colour in this format, so it is masked off before comparing.
    std::uint32_t pixel = row[x] & 0xFFFFFF;
    if (pixel == highlight) {
      ++count;
    } else if (pixel != window) {
      ++others;
    }
  }
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return others == 0 ? count : -1;
}

// Passing FALSE leaves the background unerased, so asking does not disturb the state being tested.
bool hasUpdateRegion(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != 0; }

// Counts the displays a bar progress asks for.
class CountingProgress : public HBarProgress {
 public:
  using HBarProgress::HBarProgress;
  void update() override {
    ++updates;
    HBarProgress::update();
  }
  int updates = 0;
};

// A progress dialog whose clock stands still at a fixed offset from its
// start.
class FixedClockDialog : public HProgressDialog {
 public:
  FixedClockDialog(std::int32_t total, int secondsLater) : HProgressDialog("Copying", total, 0) {
    // While the base constructor runs, a call to now() reaches the base version and not the
    // override below. So later_ is never read before it is set here.
    later_ = startTime();
    later_.add(secondsLater, HDateTime::kSeconds);
  }

 protected:
  HDateTime now() const override { return later_; }

 private:
  HDateTime later_;
};

std::string labelText(HLabel* label) { return taken(label->getText()); }
}  // namespace

TEST(HProgressBar, FillsTheFractionOfItsWidth) {
  RecordingFrame frame;
  HProgressBar bar(&frame, 0);
  processPendingMessages();
  // The expected pixel counts rest on this width: 0.25 * 340 = 85, and 0.001 * 340 = 0.34 fills no
  // pixel.
  ASSERT_EQ(bar.client().cx, 340);
  EXPECT_EQ(bar.x(), 20);
  EXPECT_EQ(bar.y(), 70);
  struct Case {
    double fraction;
    int pixels;
  };
  const Case cases[] = {{0.5, 170}, {0.001, 0}, {0.0, 0}, {1.0, 340}, {0.25, 85}};
  for (const Case& c : cases) {
    bar.setFraction(c.fraction);
    EXPECT_EQ(highlightedPixels(bar), c.pixels) << c.fraction;
  }
  // Shrinking leaves no highlighted column behind.
  bar.setFraction(0.5);
  bar.setFraction(0.25);
  EXPECT_EQ(highlightedPixels(bar), 85);
}

TEST(HProgressBar, RepaintsOnlyWhenTheFilledWidthChanges) {
  RecordingFrame frame;
  HProgressBar bar(&frame, 0);
  processPendingMessages();
  // Empties the update region, so one found later must come from the setFraction call before it.
  ValidateRect(bar.hwnd(), nullptr);
  bar.setFraction(0.001);  // 0.34 pixels: nothing to show
  EXPECT_FALSE(hasUpdateRegion(bar.hwnd()));
  bar.setFraction(0.5);
  EXPECT_TRUE(hasUpdateRegion(bar.hwnd()));
  ValidateRect(bar.hwnd(), nullptr);
  bar.setFraction(0.501);  // still 170 pixels
  EXPECT_FALSE(hasUpdateRegion(bar.hwnd()));

  double quarter = 0.25;
  bar.valueHolder()->setValue(&quarter);
  EXPECT_EQ(bar.valueHolder()->getReal(), 0.25);
  EXPECT_EQ(bar.valueHolder()->owner(), &bar);
}

TEST(HBarProgress, ShowsOnlyWhenTheWholePercentageChanges) {
  RecordingFrame frame;
  HProgressBar bar(&frame, 0);
  CountingProgress progress(&bar, 1000, 0);
  for (int i = 0; i < 1000; ++i) progress.step();
  // With a total of 1000 the percentage rises at every tenth step. Steps 1 to 9 stay at 0 percent
  // and request nothing, so 1000 steps make 100 updates.
  EXPECT_EQ(progress.updates, 100);
  EXPECT_EQ(bar.fraction(), 1.0);
  progress.setTotal(0);  // 1000 of 1: a new percentage
  EXPECT_EQ(progress.updates, 101);
  // Counts below zero are raised to 0, so the fraction cannot become negative.
  progress.setCurrent(-5);
  EXPECT_EQ(progress.current(), 0);
  EXPECT_EQ(bar.fraction(), 0.0);

  // The bar may be null: the percentage is still kept and update still runs.
  CountingProgress barless(nullptr, 10, 0);
  barless.setCurrent(5);
  EXPECT_EQ(barless.updates, 1);
  EXPECT_EQ(barless.percent(), 50);
}

TEST(HProgressDialog, ShowsCountsElapsedTimeAndEstimate) {
  int dialogsBefore = dialogList().count();
  HWND window = nullptr;
  {
    FixedClockDialog progress(1000, 30);
    ASSERT_TRUE(progress.dialog()->hwnd());
    window = progress.dialog()->hwnd();
    EXPECT_EQ(dialogList().count(), dialogsBefore + 1);
    EXPECT_EQ(labelText(progress.currentLabel()), "Current");
    EXPECT_EQ(labelText(progress.estimatedLabel()), "Estimated");

    progress.update();  // no count yet: the estimate stays
    EXPECT_EQ(labelText(progress.elapsedLabel()), "Elapsed   00:00:30");
    EXPECT_EQ(labelText(progress.estimatedLabel()), "Estimated");

    progress.setCurrent(250);
    EXPECT_EQ(labelText(progress.currentLabel()), "Current        250");
    EXPECT_EQ(labelText(progress.totalLabel()), "Total         1000");
    // 250 items took 30 seconds, so the remaining 750 need 30 * 750 / 250 = 90 seconds.
    EXPECT_EQ(labelText(progress.estimatedLabel()), "Estimated 00:01:30");
    EXPECT_EQ(progress.bar()->fraction(), 0.25);
  }
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialogList().count(), dialogsBefore);
}
