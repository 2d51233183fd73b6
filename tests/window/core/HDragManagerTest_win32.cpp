#include "window/core/HDragManager.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HListener.h"
#include "tests/window/core/testFrame.h"
#include "window/core/HChildWindow.h"
#include "window/core/HDragData.h"
#include "window/core/HDragOffer.h"

namespace {
std::vector<std::string> journal;

// An offer that says when it goes.
class TracedOffer : public HDragOffer {
 public:
  explicit TracedOffer(void* object) {
    objects.add(object);
    ++alive;
  }
  ~TracedOffer() override {
    --alive;
    journal.push_back("offer deleted");
  }
  static int alive;
};
int TracedOffer::alive = 0;

std::string at(const HPoint& point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

// A child window that offers an object, accepts or refuses, and writes
// down every drag operation with its name.
class DragWindow : public HChildWindow {
 public:
  DragWindow(HWindow* parent, const char* name, int x, int y, int width, int height)
      : HChildWindow(parent, x, y, width, height, 0), name_(name) {}
  HDragOffer* dragData(const HPoint& point) override {
    journal.push_back(name_ + " dragData " + at(point));
    return offers ? new TracedOffer(this) : nullptr;
  }
  int acceptsDrop(HDragOffer*, const HPoint& point) override {
    journal.push_back(name_ + " accepts " + at(point));
    return accepts;
  }
  void dragLeft() override { journal.push_back(name_ + " left"); }
  int drop(HDragOffer* data, const HPoint& point) override {
    journal.push_back(name_ + " drop " + at(point));
    if (onDrop) onDrop();
    // The offer lives through the whole call, whatever the call did.
    journal.push_back(data && TracedOffer::alive == 1 ? "offer alive" : "offer gone");
    return accepts;
  }

  bool offers = false;
  int accepts = 1;
  void (*onDrop)() = nullptr;

 private:
  std::string name_;
};

// Hears the drop announcements of the windows it subscribes to.
class DropListener : public HListener {
 public:
  void listenTo(HWindow* window) {
    window->subscribe(this, kDragDataType, new HBoundFunctionCallFactory(this, &DropListener::heard));
  }
  static int heard(void* self, void* argument) {
    auto* data = static_cast<HDragData*>(argument);
    std::string text = "announced " + std::to_string(data->objects.count());
    if (TracedOffer::alive == 1 && data->objects.at(0) == data->source) text += " alive";
    static_cast<DropListener*>(self)->announcements.push_back(text);
    return 0;
  }
  std::vector<std::string> announcements;
};

LPARAM lp(int x, int y) { return MAKELPARAM(x, y); }

// A frame with a source at the left and two targets at the right, each
// 100 x 100 pixels, 20 apart.
class DragFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    TracedOffer::alive = 0;
    frame = new TestFrame(10, 10, 400, 200);
    source = new DragWindow(frame, "source", 0, 0, 100, 100);
    first = new DragWindow(frame, "first", 120, 0, 100, 100);
    second = new DragWindow(frame, "second", 240, 0, 100, 100);
    source->offers = true;
    listener.listenTo(source);
  }
  void TearDown() override {
    HDragManager::instance().endDrag();
    delete frame;
    HDeferredCalls::instance().runAll();
    EXPECT_EQ(TracedOffer::alive, 0);
  }
  static void send(HWindow* window, UINT message, int x, int y) {
    SendMessageA(window->hwnd(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, lp(x, y));
  }
  std::vector<std::string> taken() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }

  TestFrame* frame = nullptr;
  DragWindow* source = nullptr;
  DragWindow* first = nullptr;
  DragWindow* second = nullptr;
  DropListener listener;
};
}  // namespace

TEST_F(DragFixture, AClickWithoutMovingNeitherDropsNorAnnounces) {
  ASSERT_TRUE(source->hwnd());
  send(source, WM_LBUTTONDOWN, 10, 10);
  EXPECT_EQ(HDragManager::instance().source(), source);
  EXPECT_TRUE(source->hasCapture());
  send(source, WM_MOUSEMOVE, 10, 10);
  send(source, WM_LBUTTONUP, 10, 10);
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(taken(), (std::vector<std::string>{"source dragData 10,10", "offer deleted"}));
  EXPECT_FALSE(source->hasCapture());
  EXPECT_EQ(HDragManager::instance().source(), nullptr);
  EXPECT_TRUE(listener.announcements.empty());
}

TEST_F(DragFixture, MovingAcrossTargetsLeavesEachOnceAndTheDropIsAnnouncedWhileTheDataLive) {
  send(source, WM_LBUTTONDOWN, 10, 10);
  // Points are the source's: the capture brings every move to it.
  send(source, WM_MOUSEMOVE, 130, 20);
  EXPECT_EQ(HDragManager::instance().target(), first);
  EXPECT_EQ(source->cursor(), HDragManager::instance().dropCursor());
  send(source, WM_MOUSEMOVE, 135, 25);
  send(source, WM_MOUSEMOVE, 250, 30);
  EXPECT_EQ(HDragManager::instance().target(), second);
  send(source, WM_LBUTTONUP, 255, 35);
  EXPECT_EQ(taken(), (std::vector<std::string>{"source dragData 10,10", "first accepts 10,20", "first accepts 15,25",
                                               "first left", "second accepts 10,30", "second accepts 15,35",
                                               "second drop 15,35", "offer alive", "second left"}));
  // The drag has ended, and the data stay until the subscribers heard of it.
  EXPECT_EQ(HDragManager::instance().source(), nullptr);
  EXPECT_FALSE(source->hasCapture());
  EXPECT_EQ(TracedOffer::alive, 1);
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(listener.announcements, (std::vector<std::string>{"announced 1 alive"}));
  EXPECT_EQ(TracedOffer::alive, 0);
}

TEST_F(DragFixture, RefusedOrMissedDropsAnnounceNothingAndFreeTheData) {
  struct Case {
    const char* what;
    int x;  // release point in the source's coordinates
    int accepts;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"refused", 250, 0, {"second accepts 10,50", "second drop 10,50", "offer alive", "offer deleted", "second left"}},
      // Between the windows the frame is under the mouse: no child window.
      {"over the frame", 110, 1, {"offer deleted"}},
  };
  for (const Case& c : cases) {
    second->accepts = c.accepts;
    send(source, WM_LBUTTONDOWN, 10, 10);
    taken();
    send(source, WM_LBUTTONUP, c.x, 50);
    EXPECT_EQ(taken(), c.expected) << c.what;
    // The source has its arrow back.
    EXPECT_NE(source->cursor(), HDragManager::instance().dropCursor()) << c.what;
    EXPECT_NE(source->cursor(), HDragManager::instance().noDropCursor()) << c.what;
    EXPECT_EQ(TracedOffer::alive, 0) << c.what;
  }
  HDeferredCalls::instance().runAll();
  EXPECT_TRUE(listener.announcements.empty());
}

TEST_F(DragFixture, AChildWithoutDataLetsItsChildWindowParentOffer) {
  DragWindow* inner = new DragWindow(source, "inner", 20, 30, 40, 40);
  send(inner, WM_LBUTTONDOWN, 5, 6);
  EXPECT_EQ(taken(), (std::vector<std::string>{"inner dragData 5,6", "source dragData 25,36"}));
  EXPECT_EQ(HDragManager::instance().source(), source);
  EXPECT_TRUE(source->hasCapture());
  // A window whose parent is no child window offers nothing and starts
  // nothing; the drag before it ends.
  send(first, WM_LBUTTONDOWN, 5, 5);
  EXPECT_EQ(taken(), (std::vector<std::string>{"offer deleted", "first dragData 5,5"}));
  EXPECT_EQ(HDragManager::instance().source(), nullptr);
  EXPECT_FALSE(source->hasCapture());
}

TEST_F(DragFixture, DestroyingTheSourceOrTheTargetEndsOrForgetsCleanly) {
  // The target goes: it is forgotten without being called.
  send(source, WM_LBUTTONDOWN, 10, 10);
  send(source, WM_MOUSEMOVE, 130, 20);
  taken();
  delete first;
  EXPECT_EQ(HDragManager::instance().target(), nullptr);
  send(source, WM_MOUSEMOVE, 250, 30);
  send(source, WM_LBUTTONUP, 250, 30);
  EXPECT_EQ(taken(), (std::vector<std::string>{"second accepts 10,30", "second accepts 10,30", "second drop 10,30",
                                               "offer alive", "second left"}));
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(listener.announcements.size(), 1u);

  // The source goes: the drag ends, the target hears it left and the data
  // are freed; later moves and releases find no drag.
  send(source, WM_LBUTTONDOWN, 10, 10);
  send(source, WM_MOUSEMOVE, 250, 20);
  taken();
  HWND sourceWindow = source->hwnd();
  delete source;
  source = nullptr;
  EXPECT_EQ(taken(), (std::vector<std::string>{"offer deleted", "second left"}));
  EXPECT_EQ(HDragManager::instance().source(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageA(sourceWindow, WM_LBUTTONUP, 0, lp(250, 20));
  send(second, WM_MOUSEMOVE, 10, 10);
  send(second, WM_LBUTTONUP, 10, 10);
  EXPECT_TRUE(taken().empty());
}

TEST_F(DragFixture, ADropThatDestroysTheSourceAnnouncesNothing) {
  static DragWindow** victim;
  victim = &source;
  second->onDrop = [] {
    delete *victim;
    *victim = nullptr;
  };
  send(source, WM_LBUTTONDOWN, 10, 10);
  send(source, WM_LBUTTONUP, 250, 20);
  // The source's end ends the drag inside the drop; the offer outlives the
  // call that was handed it.
  EXPECT_EQ(taken(), (std::vector<std::string>{"source dragData 10,10", "second accepts 10,20", "second drop 10,20",
                                               "second left", "offer alive", "offer deleted"}));
  HDeferredCalls::instance().runAll();
  EXPECT_TRUE(listener.announcements.empty());
}
