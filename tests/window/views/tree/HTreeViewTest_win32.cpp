#include "window/views/tree/HTreeView.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datamodel/HDriveList.h"
#include "foundation/notify/HDeferredCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/window/controls/controlHarness.h"
#include "tests/window/views/gridPicture_win32.h"
#include "window/core/HDragData.h"
#include "window/core/HDragManager.h"
#include "window/core/HDragOffer.h"
#include "window/core/HScrollBar.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/applicationColours.h"
#include "window/views/scene/HFramedTextItem.h"
#include "window/views/tree/HTreeChoiceEditor.h"

namespace fs = std::filesystem;

namespace {
std::string nameOf(const HTreeNode* node) {
  if (!node) return "(none)";
  std::unique_ptr<char[]> name(node->name());
  return name ? name.get() : "(null)";
}

// The folders alpha (one, two), beta (three) and gamma under a fresh
// folder, and a file beside them; the tree of them takes drops on every
// folder but gamma.
class FolderSource : public HTreeSource {
 public:
  explicit FolderSource(const std::string& path) : root_(&drives_, nullptr, path.c_str()) {}
  HTreeNode* root() override { return &root_; }
  bool canDrop(HTreeNode* node, void* data) override { return data && nameOf(node) != "gamma"; }
  bool drop(HTreeNode* node, void* data) override {
    drops.push_back(nameOf(node) + (static_cast<HDragOffer*>(data)->objects.count() == 1 ? " with 1" : ""));
    return true;
  }
  // Every folder node read so far, the root not counted.
  int nodesRead() const { return drives_.nodes().count() - 1 - rootDrives_; }

  std::vector<std::string> drops;

 private:
  HDriveList drives_;
  int rootDrives_ = drives_.nodes().count() - 1;
  HFolderNode root_;
};

class SelectionLog : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    if (message->type == kChangeMessageType) events.push_back("selected");
    if (message->type == kKeyEventType && static_cast<HKeyEvent*>(message)->key == kKeyAccept)
      events.push_back("accept");
    return 0;
  }
  std::vector<std::string> taken() {
    HDeferredCalls::instance().runAll();
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  std::vector<std::string> events;
};

// A child window that offers one object for dragging.
class OfferingWindow : public HChildWindow {
 public:
  OfferingWindow(HWindow* parent, int x, int y) : HChildWindow(parent, x, y, 100, 100, 0) {}
  HDragOffer* dragData(const HPoint&) override {
    HDragOffer* offer = new HDragOffer;
    offer->objects.add(this);
    return offer;
  }
};

class TreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    installWindowTypeViews();
    for (const char* folder : {"alpha", "alpha/two", "alpha/one", "gamma", "beta", "beta/three"})
      fs::create_directories(fs::path(temp.path()) / folder);
    std::ofstream(temp.file("file.txt")) << "not a folder";
    source = std::make_unique<FolderSource>(temp.path());
  }
  std::vector<std::string> shownNames(const HTreeView& view) const {
    std::vector<std::string> names;
    for (int r = 0; r < view.outline().count(); ++r)
      if (view.outline().row(r).visible) names.push_back(nameOf(view.outline().row(r).node));
    return names;
  }
  static int rowNamed(const HTreeView& view, const char* name) {
    for (int r = 0; r < view.outline().count(); ++r)
      if (nameOf(view.outline().row(r).node) == name) return r;
    return -1;
  }
  static void key(HTreeView& view, int virtualKey) { SendMessageA(view.hwnd(), WM_KEYDOWN, virtualKey, 0); }
  // The middle of a row's label, in the view's client coordinates.
  static LPARAM rowPoint(const HTreeView& view, int row) {
    // A folder's name is its framed item.
    const HTreeRow& r = view.outline().row(row);
    const HRect& label = r.icon ? r.icon->bounds : r.label->bounds;
    const HPoint origin = view.viewOrigin();
    return MAKELPARAM(label.x + label.cx / 2 - origin.x, label.y + label.cy / 2 - origin.y);
  }
  static LPARAM boxPoint(const HTreeView& view, int row) {
    const HTreeRow& r = view.outline().row(row);
    return MAKELPARAM(view.outline().levelX(row), r.bounds.y + r.bounds.cy / 2 - view.viewOrigin().y);
  }

  TempFolder temp;
  std::unique_ptr<FolderSource> source;
  SelectionLog log;
};
}  // namespace

TEST_F(TreeFixture, FoldersOpenLazilyAndTheKeysAndBoxesMoveThroughThem) {
  RecordingFrame frame;
  HTreeView* view = new HTreeView(&frame, source.get(), 0, 0, 220, 200, 0);
  ASSERT_TRUE(view->hwnd());
  view->link(&log);
  HDeferredCalls::instance().runAll();
  // The root is open; its folders are listed in order with a framed name
  // before them, and the file is not among them.
  EXPECT_EQ(shownNames(*view), (std::vector<std::string>{nameOf(source->root()), "alpha", "beta", "gamma"}));
  auto* icon = dynamic_cast<HFramedTextItem*>(view->outline().row(1).icon.get());
  ASSERT_NE(icon, nullptr);
  EXPECT_STREQ(icon->text(), "alpha");
  // The framed name is the row's only name: no label repeats it.
  for (int r = 0; r < view->outline().count(); ++r) EXPECT_STREQ(view->outline().row(r).label->text(), "") << r;
  // Each shown folder was read to know whether it has a box, nothing below.
  EXPECT_EQ(source->nodesRead(), 6);
  EXPECT_EQ(view->outline().row(1).childCount, -2);
  EXPECT_EQ(view->outline().row(3).childCount, 0);

  key(*view, VK_DOWN);
  key(*view, VK_RIGHT);
  EXPECT_EQ(view->currentNode(), view->outline().row(1).node);
  EXPECT_EQ(shownNames(*view),
            (std::vector<std::string>{nameOf(source->root()), "alpha", "one", "two", "beta", "gamma"}));
  key(*view, VK_DOWN);
  key(*view, VK_LEFT);  // "one" has nothing to close
  EXPECT_EQ(nameOf(view->currentNode()), "one");
  key(*view, VK_UP);
  key(*view, VK_LEFT);
  EXPECT_EQ(shownNames(*view), (std::vector<std::string>{nameOf(source->root()), "alpha", "beta", "gamma"}));
  key(*view, VK_RIGHT);
  key(*view, VK_LEFT);
  // Opened twice, read once.
  EXPECT_EQ(source->nodesRead(), 6);
  key(*view, VK_UP);
  key(*view, VK_UP);  // the first row keeps the selection
  EXPECT_EQ(view->currentRow(), 0);
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"selected", "selected", "selected", "selected"}));

  // beta's box opens and closes it without selecting it.
  // alpha's folders stay loaded while hidden, so rows and shown rows differ.
  const int beta = rowNamed(*view, "beta");
  ASSERT_EQ(beta, 4);
  SendMessageA(view->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, boxPoint(*view, beta));
  SendMessageA(view->hwnd(), WM_LBUTTONUP, 0, boxPoint(*view, beta));
  EXPECT_EQ(shownNames(*view), (std::vector<std::string>{nameOf(source->root()), "alpha", "beta", "three", "gamma"}));
  EXPECT_EQ(view->currentRow(), 0);
  // A double click on gamma, which has no folders, selects it and accepts.
  const int gamma = rowNamed(*view, "gamma");
  SendMessageA(view->hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, rowPoint(*view, gamma));
  EXPECT_EQ(nameOf(view->currentNode()), "gamma");
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"selected", "accept"}));
  EXPECT_EQ(view->outline().count(), 7);

  view->expand(1);
  GridPicture picture(230, 210);
  picture.paint(*view, 5, 5);
  picture.save("tree-view.png");
  // The selected row's name is drawn in the selection's colours.
  auto* selected = dynamic_cast<HFramedTextItem*>(view->outline().row(view->currentRow()).icon.get());
  ASSERT_NE(selected, nullptr);
  EXPECT_STREQ(selected->text(), "gamma");
  EXPECT_EQ(selected->fillColor().colorRef(), applicationColour(HAppSettings::kHighlight).colorRef());
  EXPECT_EQ(selected->textColor().colorRef(), applicationColour(HAppSettings::kHighlightText).colorRef());
  view->unlink(&log);
  delete view;
}

TEST_F(TreeFixture, MovingDownPastTheBottomScrollsTheRowIntoView) {
  RecordingFrame frame;
  // Room for about three rows.
  const int rowHeight = [&] {
    HTreeView probe(&frame, source.get(), 0, 0, 200, 200, 0);
    return probe.outline().row(0).bounds.cy;
  }();
  HTreeView* view = new HTreeView(&frame, source.get(), 0, 0, 200, rowHeight * 3 + rowHeight / 2, 0);
  HDeferredCalls::instance().runAll();
  view->expand(rowNamed(*view, "alpha"));
  view->expand(rowNamed(*view, "beta"));
  const HScrollBar* vertical = static_cast<const HScrollBar*>(view->verticalBar());
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->position(), 0);
  for (int i = 0; i < 8; ++i) key(*view, VK_DOWN);
  EXPECT_EQ(nameOf(view->currentNode()), "gamma");
  const HTreeRow& last = view->outline().row(view->currentRow());
  EXPECT_GT(vertical->position(), 0);
  EXPECT_LE(last.bottom() - view->viewOrigin().y, view->client().cy);
  EXPECT_GE(last.bounds.y - view->viewOrigin().y, 0);
  // And back up to the root, which becomes the first row in view.
  for (int i = 0; i < 8; ++i) key(*view, VK_UP);
  EXPECT_EQ(view->currentRow(), 0);
  EXPECT_EQ(vertical->position(), 0);
  delete view;
}

TEST_F(TreeFixture, DataDroppedOnARowTheSourceAcceptsReachTheSource) {
  TestFrame frame(10, 10, 400, 220);
  OfferingWindow* offering = new OfferingWindow(&frame, 0, 0);
  HTreeView* view = new HTreeView(&frame, source.get(), 120, 0, 220, 200, 0);
  ASSERT_TRUE(view->hwnd());
  HDeferredCalls::instance().runAll();
  HDragManager& drags = HDragManager::instance();
  // From the view's client coordinates to the offering window's, which
  // has the mouse captured.
  auto viaSource = [](LPARAM point) { return MAKELPARAM(LOWORD(point) + 120, HIWORD(point)); };
  SendMessageA(offering->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(offering->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, viaSource(rowPoint(*view, 1)));
  EXPECT_EQ(drags.target(), view);
  EXPECT_EQ(view->dropTargetRow(), 1);
  EXPECT_EQ(offering->cursor(), drags.dropCursor());
  // gamma refuses.
  SendMessageA(offering->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, viaSource(rowPoint(*view, 3)));
  EXPECT_EQ(view->dropTargetRow(), -1);
  EXPECT_EQ(offering->cursor(), drags.noDropCursor());
  SendMessageA(offering->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, viaSource(rowPoint(*view, 2)));
  SendMessageA(offering->hwnd(), WM_LBUTTONUP, 0, viaSource(rowPoint(*view, 2)));
  EXPECT_EQ(source->drops, (std::vector<std::string>{"beta with 1"}));
  EXPECT_EQ(view->dropTargetRow(), -1);
  EXPECT_EQ(drags.source(), nullptr);
  HDeferredCalls::instance().runAll();
  delete view;
  delete offering;
}

TEST_F(TreeFixture, TheChoiceEditorsValueIsTheSelectedNode) {
  RecordingFrame frame;
  HTreeChoiceEditor* editor = new HTreeChoiceEditor(&frame, source.get());
  ASSERT_NE(editor->owner(), nullptr);
  HTreeNode* beta = editor->view()->outline().row(2).node;
  HTreeNode* three = beta->childAt(0);
  editor->setValue(&three);
  EXPECT_EQ(editor->view()->currentNode(), three);
  EXPECT_EQ(shownNames(*editor->view()),
            (std::vector<std::string>{nameOf(source->root()), "alpha", "beta", "three", "gamma"}));
  void* copy = editor->getValueCopy();
  EXPECT_EQ(*static_cast<HTreeNode**>(copy), three);
  editor->freeValueCopy(copy);
  // The view may go first, with its parent's windows; the editor then has
  // none.
  delete editor->view();
  EXPECT_EQ(editor->owner(), nullptr);
  delete editor;
  HDeferredCalls::instance().runAll();
}
