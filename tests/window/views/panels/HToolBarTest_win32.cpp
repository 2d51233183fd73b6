/*
 * Drives tool bars and row panels with real window messages and checks layout, hover and press
 * states, commands, lifetime and painted pixels. The tests put panels under a shown main window
 * and call settleThread() so that the deferred first layout has run before they read bounds. Mouse
 * messages then go through send() to points that at() works out from a button's bounds, so a point
 * taken before the layout would be meaningless. Commands write their names into the fixture's log,
 * which shows both how often and in which order they ran. The painting test renders a bar into a
 * memory bitmap and compares single pixels.
 */
#include "window/views/panels/HToolBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HNotifyMessage.h"
#include "tests/support/pngFile.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/controls/HIntegerEditor.h"
#include "window/controls/HLabel.h"
#include "window/core/HApplication.h"
#include "window/core/HCanvas.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HHoverTracker.h"
#include "window/core/HImage.h"
#include "window/core/HPaintEvent.h"
#include "window/core/applicationColours.h"
#include "window/views/panels/HImageButton.h"
#include "window/views/panels/HRowPanel.h"

namespace {
const HColor kMagenta(255, 0, 255);

// A 16 x 16 picture: a dark square on a transparent magenta ground.
HImage* makePicture() {
  HImage* image = new HImage(kMagenta, 16, 16);
  // Rows and columns 4 to 11 make an 8 x 8 square with a margin of 4 on each side. It is
  // symmetric, so the picture looks the same whether rows count from the top or the bottom.
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) image->setPixel(x, y, HColor(0, 0, 128));
  // The caller owns the picture; the fixture keeps it until its destructor has destroyed the
  // panels that show it.
  return image;
}

// Counts its runs into a shared log under its name.
class LoggingCall : public HCallback {
 public:
  // Both pointers are borrowed: the log must outlive the call, and the name must be a string that
  // stays alive, such as a literal.
  LoggingCall(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
  int invoke() override {
    log_->push_back(name_);
    return 0;
  }
  // A clone shares the log, so a run counts the same whichever copy is invoked.
  HCallback* clone() const override { return new LoggingCall(log_, name_); }

 private:
  std::vector<std::string>* log_;
  const char* name_;
};

// Packs the button's centre plus an offset as a mouse message carries it, in the panel's client
// coordinates. For a 20-pixel button dx = 16 gives 10 + 16 = 26, which is 6 pixels past its right
// edge.
LPARAM at(const HImageButton* button, int dx = 0, int dy = 0) {
  return MAKELPARAM(button->bounds.x + button->bounds.cx / 2 + dx, button->bounds.y + button->bounds.cy / 2 + dy);
}

// The application with a shown main window, the bars' parent.
struct BarFixture : ::testing::Test {
  BarFixture() : application("ToolBarTest"), main("bars") {
    settleThread();
    // A tool bar is created without naming a parent; it takes the main window set here.
    application.setMainWindow(&main);
    picture = makePicture();
  }
  ~BarFixture() override {
    // Order matters: the panels go while the main window is still registered and the picture still
    // exists, then the pending calls are run off, and only then are both withdrawn.
    main.destroyChildren();
    settleThread();
    application.setMainWindow(nullptr);
    delete picture;
  }
  // Members are built in this order and destroyed in reverse, so the application exists for the
  // whole life of the window.
  HApplication application;
  HostWindow main;
  HImage* picture;
  std::vector<std::string> log;
};

using HToolBarTest = BarFixture;

// SendMessageA returns only after the panel has handled the message, so the state can be checked
// right after this call.
void send(HRowPanel* panel, UINT message, LPARAM point) {
  SendMessageA(panel->hwnd(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, point);
  // The button-down event is posted; deliver it.
  HDeferredCalls::instance().runAll();
}
}  // namespace

TEST_F(HToolBarTest, ButtonsLineUpFromTwoTwoAndTheBarIsThreePixelsLarger) {
  HToolBar* bar = new HToolBar;
  EXPECT_EQ(bar->parent(), &main);
  // An index far past the end appends, so the items stand in the order in which they are added.
  HImageButton* first = bar->addImageButton(picture, new LoggingCall(&log, "first"), 10000);
  bar->addSpacer(10000);
  HImageButton* second = bar->addImageButton(picture, new LoggingCall(&log, "second"), 10000);
  HLabel* label = bar->addLabel("Find:", 0, 10000);
  settleThread();
  // The 16-pixel picture plus 4 pixels.
  EXPECT_EQ(first->bounds.cx, 20);
  EXPECT_EQ(first->bounds.cy, 20);
  HRowLayout& row = bar->rowLayout();
  EXPECT_EQ(row.bounds.x, 2);
  EXPECT_EQ(row.bounds.y, 2);
  int spacing = row.spacing();
  // Half a spacing comes before the first item, while whole spacings separate the items.
  EXPECT_EQ(first->bounds.x, 2 + spacing / 2);
  EXPECT_EQ(first->bounds.y, 2);
  // The spacer's 8 pixels and two spacings lie between the buttons.
  EXPECT_EQ(second->bounds.x, first->bounds.x + 20 + spacing + 8 + spacing);
  EXPECT_GT(label->x(), second->bounds.x + 20);
  // The row starts at 2, so a bar 3 pixels larger leaves 1 pixel free on the far side.
  EXPECT_EQ(bar->width(), row.bounds.cx + 3);
  EXPECT_EQ(bar->height(), row.bounds.cy + 3);
  // Only child windows are listed here. The image buttons and the spacer are not windows, so the
  // label comes first although it was added last.
  EXPECT_EQ(bar->rowWindows().indexOf(label), 0);
  // The row grows when a window in it does.
  HChildWindow* box = new HChildWindow(bar, 0, 0, 30, 10, 0);
  bar->addWindow(box, 10000);
  // Read without settling: the difference below is 30 only if addWindow() has already counted the
  // box at its first width.
  int before = bar->width();
  box->resize(60, 10);
  settleThread();
  EXPECT_EQ(bar->width(), before + 30);

  // Clicks reach the command of the button under the mouse only.
  send(bar, WM_LBUTTONDOWN, at(second));
  send(bar, WM_LBUTTONUP, at(second));
  send(bar, WM_LBUTTONDOWN, at(first));
  send(bar, WM_LBUTTONUP, at(first));
  // Between the buttons nothing runs.
  send(bar, WM_LBUTTONDOWN, at(first, 16));
  send(bar, WM_LBUTTONUP, at(first, 16));
  // The second button was clicked first, so the log cannot match merely by following the order in
  // which the buttons were added.
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST_F(HToolBarTest, HoverAndPressedStatesFollowTheMouse) {
  HRowPanel* panel = new HRowPanel(&main, 0);
  HImageButton* button = panel->addImageButton(picture, new LoggingCall(&log, "run"), 10000);
  settleThread();
  // Held as a reference, because the checks below expect it to follow the button.
  const HImageButtonState& state = button->state();

  send(panel, WM_MOUSEMOVE, at(button));
  EXPECT_EQ(state.hot, 1);
  EXPECT_TRUE(HHoverTracker::instance().isTracking(panel));
  // The cursor is not over the panel: the tracker reports it left.
  SetCursorPos(0, 0);
  // A sent WM_MOUSEMOVE does not move the real cursor. The tick is called directly, so no timer
  // has to fire.
  HHoverTracker::instance().tick();
  EXPECT_EQ(state.hot, 0);

  send(panel, WM_LBUTTONDOWN, at(button));
  EXPECT_EQ(state.pressed, 1);
  // With the capture, the panel goes on receiving the mouse after it has left the window, and so
  // learns of a release outside.
  EXPECT_EQ(GetCapture(), panel->hwnd());
  // Dragged out and released outside: no command, capture given back.
  send(panel, WM_MOUSEMOVE, at(button, 40));
  // The point is 10 + 40 = 50 pixels from the button's left edge, 30 beyond its right one. Hot
  // follows the mouse, while pressed lasts until the release.
  EXPECT_EQ(state.hot, 0);
  EXPECT_EQ(state.pressed, 1);
  send(panel, WM_LBUTTONUP, at(button, 40));
  EXPECT_EQ(state.pressed, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(log.empty());

  // Pressed and released inside: once.
  send(panel, WM_LBUTTONDOWN, at(button));
  send(panel, WM_LBUTTONUP, at(button));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(state.hot, 1);

  // Disabled: the mouse is ignored and the command never runs.
  button->setDisabled(1);
  // Disabling clears the hot state at once, without waiting for a mouse move.
  EXPECT_EQ(state.hot, 0);
  send(panel, WM_MOUSEMOVE, at(button));
  send(panel, WM_LBUTTONDOWN, at(button));
  send(panel, WM_LBUTTONUP, at(button));
  EXPECT_EQ(state.hot, 0);
  EXPECT_EQ(state.pressed, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // The one entry is from the click made before disabling.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(HToolBarTest, BackgroundIsTheWindowColourOnlyInADialog) {
  HostWindow dialog("dialog", nullptr, kDialogKind);
  HRowPanel* inDialog = new HRowPanel(&dialog, 0);
  HRowPanel* inFrame = new HRowPanel(&main, 0);
  EXPECT_TRUE(inDialog->background().equals(applicationColour(HAppSettings::kWindow)));
  EXPECT_TRUE(inFrame->background().equals(applicationColour(HAppSettings::kButtonFace)));
  // The dialog is local to this test and not covered by the fixture's clean-up, so its panel is
  // destroyed before the window goes out of scope.
  dialog.destroyChildren();
  settleThread();
}

namespace {
// Kept outside the class so that the count survives a deleted panel.
int relayouts = 0;
class CountingPanel : public HRowPanel {
 public:
  explicit CountingPanel(HWindow* parent) : HRowPanel(parent, 0) {}
  // A call from the base constructor would not reach this override; only layouts run on a finished
  // panel are counted.
  void relayout() override {
    ++relayouts;
    HRowPanel::relayout();
  }
};
}  // namespace

TEST_F(HToolBarTest, TheFirstLayoutWaitsForTheLoopAndSkipsAGonePanel) {
  // The counter is shared by the whole process, so a repeated run must start from zero.
  relayouts = 0;
  CountingPanel* kept = new CountingPanel(&main);
  // Deleted while its first layout is still pending. That call has to be dropped, or it would run
  // on a freed panel.
  delete new CountingPanel(&main);
  EXPECT_EQ(relayouts, 0);
  settleThread();
  EXPECT_EQ(relayouts, 1);
  EXPECT_TRUE(kept->hwnd() != nullptr);
}

TEST_F(HToolBarTest, AWindowOfTheRowThatGoesFirstLeavesTheRow) {
  HRowPanel* panel = new HRowPanel(&main, 0);
  HLabel* label = panel->addLabel("gone", 0, 10000);
  HLabel* other = panel->addLabel("kept", 0, 10000);
  settleThread();
  delete label;
  // No settling in between: the label must leave the list during its own deletion, or the row
  // would keep a dangling pointer.
  EXPECT_EQ(panel->rowWindows().count(), 1);
  EXPECT_EQ(panel->rowWindows().at(0), other);
}

namespace {
// A white bitmap in a memory DC that a canvas borrows.
class Surface {
 public:
  Surface(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    canvas.context()->dc = dc_;
    canvas.fillRect(0, 0, width, height, &colorWhite);
  }
  ~Surface() {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The panel's own painting, then its listeners', as on WM_PAINT.
  void paint(HRowPanel* panel) {
    panel->paint(canvas);
    HPaintEvent event(0, panel, &canvas);
    panel->broadcast(&event);
    // The picture gets its size and pixels here, so paint() must come before at() and savePng().
    picture_.setSize(width_, height_);
    canvas.grabImage(0, 0, picture_);
  }
  // y counted from the top.
  const HColor& at(int x, int y) const { return picture_.pixel(x, height_ - 1 - y); }
  void savePng(const std::string& name) const {
    std::vector<std::uint8_t> rgb;
    // Image rows run bottom-up and the PNG is written from the top, hence the descending loop.
    for (int y = height_ - 1; y >= 0; --y)
      for (int x = 0; x < width_; ++x) {
        const HColor& p = picture_.pixel(x, y);
        rgb.insert(rgb.end(), {p.red, p.green, p.blue});
      }
    char path[MAX_PATH];
    std::string program(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    // Keeps the program's folder with its backslash. With no backslash, npos + 1 wraps to 0 and
    // the bare name remains.
    pngFile::write(program.substr(0, program.find_last_of('\\') + 1) + name, width_, height_, rgb);
  }
  HCanvas canvas;

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  HImage picture_;
};

bool sameRgb(const HColor& a, const HColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
}  // namespace

TEST_F(HToolBarTest, PictureOfABarWithAHotAPlainAndADisabledButton) {
  HToolBar* bar = new HToolBar;
  HImageButton* hot = bar->addImageButton(picture, new LoggingCall(&log, "hot"), 10000);
  HImageButton* plain = bar->addImageButton(picture, new LoggingCall(&log, "plain"), 10000);
  HImageButton* disabled = bar->addImageButton(picture, new LoggingCall(&log, "disabled"), 10000);
  settleThread();
  disabled->setDisabled(1);
  send(bar, WM_MOUSEMOVE, at(hot));
  Surface surface(bar->width(), bar->height());
  surface.paint(bar);
  surface.savePng("tool_bar.png");

  const HColor face = applicationColour(HAppSettings::kButtonFace);
  // The transparent ground became the face colour, the square kept its own.
  EXPECT_TRUE(sameRgb(surface.at(plain->bounds.x + 3, plain->bounds.y + 3), face));
  // Wherever the 16-pixel picture sits in the 20-pixel button, offset 10 falls on its column 6 to
  // 10, inside the square.
  EXPECT_TRUE(sameRgb(surface.at(plain->bounds.x + 10, plain->bounds.y + 10), HColor(0, 0, 128)));
  // Only the hot button has an edge.
  EXPECT_TRUE(sameRgb(surface.at(plain->bounds.x, plain->bounds.y + 10), face));
  EXPECT_FALSE(sameRgb(surface.at(hot->bounds.x, hot->bounds.y + 10), face));
  EXPECT_TRUE(sameRgb(surface.at(disabled->bounds.x, disabled->bounds.y + 10), face));
  // The disabled square is etched, not drawn in its own colour.
  EXPECT_FALSE(sameRgb(surface.at(disabled->bounds.x + 10, disabled->bounds.y + 10), HColor(0, 0, 128)));
}

namespace {
class DestructionWatch : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    // The type is tested before the cast, as other messages are not HNotifyMessage objects.
    if (message->type == kNotifyMessageType && static_cast<HNotifyMessage*>(message)->code == kNotifyDestroyed) ++seen;
    return 0;
  }
  int seen = 0;
};
}  // namespace

TEST_F(HToolBarTest, ButtonsGoWithTheirPanel) {
  HRowPanel* panel = new HRowPanel(&main, 0);
  // The watch must outlive the buttons linked to it; the panel is deleted while it is still in
  // scope.
  DestructionWatch watch;
  panel->addImageButton(picture, new LoggingCall(&log, "a"), 10000)->link(&watch);
  panel->addImageButton(picture, new LoggingCall(&log, "b"), 10000)->link(&watch);
  settleThread();
  delete panel;
  EXPECT_EQ(watch.seen, 2);
}

TEST_F(HToolBarTest, ASizedControlJoinsTheRowAtItsIndex) {
  HRowPanel* panel = new HRowPanel(&main, 0);
  HImageButton* button = panel->addImageButton(picture, new LoggingCall(&log, "b"), 10000);
  HIntegerEditor* day = new HIntegerEditor(panel, 1, 0, 0, 10, 10, 10, 0);
  // The value holder is handed over, but the row lists the editor itself, as checked below.
  panel->addSizedControl(day->valueHolder(), 2, 0);
  settleThread();
  EXPECT_EQ(panel->rowWindows().count(), 1);
  EXPECT_EQ(panel->rowWindows().at(0), day);
  // Inserted before the button.
  EXPECT_LT(day->x() + day->width(), button->bounds.x);
  EXPECT_GE(panel->width(), day->width() + button->bounds.cx);
}
