/*
 * Compares the framework's cached screen measurements, its window lookup by screen point and its
 * cursor holder with what Windows itself reports. The measurement tests ask GDI or USER directly
 * and recompute the expected value, then compare addresses to show that repeated calls return one
 * stored object. The lookup test builds real windows at fixed screen positions, so it needs a
 * desktop on which nothing covers them. The cursor tests check ownership: a cursor built from
 * planes dies with its holder, while a system cursor survives it.
 */
#include "window/core/screenMetrics.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "tests/window/core/testFrame.h"
#include "window/core/HMouseCursor.h"
#include "window/core/cursorPlanes.h"

TEST(ScreenMetrics, StandardCellIsMeasuredOnceFromZeroInTheStockGuiFont) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
  SIZE zero = {};
  GetTextExtentPoint32A(screen, "0", 1, &zero);
  // The previous font goes back first, since a device context should not be deleted with another
  // object still selected.
  SelectObject(screen, old);
  DeleteDC(screen);
  ASSERT_GT(zero.cy, 0);

  const HSize& cell = standardCellSize();
  EXPECT_EQ(cell.cx, zero.cx);
  // Integer arithmetic, multiplied before dividing: a text height of 13 gives 39 / 2 = 19, less 4
  // is 15, and the short cell is then 15 * 3 / 5 = 9.
  EXPECT_EQ(cell.cy, zero.cy * 3 / 2 - 4);
  EXPECT_EQ(&standardCellSize(), &cell);
  EXPECT_EQ(shortCellSize().cx, cell.cx);
  EXPECT_EQ(shortCellSize().cy, cell.cy * 3 / 5);
}

TEST(ScreenMetrics, DialogBaseUnitsAreTheSystemsWithTheirSpacing) {
  LONG units = GetDialogBaseUnits();
  const HDialogBaseUnits& base = dialogBaseUnits();
  EXPECT_EQ(base.base.cx, LOWORD(units));
  EXPECT_EQ(base.base.cy, HIWORD(units));
  // With a base height of 16 the spacing is 32 / 7, cut down to 4.
  EXPECT_EQ(base.spacing, HIWORD(units) * 2 / 7);
  EXPECT_EQ(&dialogBaseUnits(), &base);
}

TEST(ScreenMetrics, CursorPositionIsTheSystems) {
  ASSERT_TRUE(SetCursorPos(40, 30));
  POINT point = {};
  GetCursorPos(&point);
  HPoint position = cursorPosition();
  EXPECT_EQ(position.x, point.x);
  EXPECT_EQ(position.y, point.y);
}

namespace {
// A framework window of any kind, made as a Windows child of the parent.
class KindedWindow : public HWindow {
 public:
  // The kind is stored before CreateWindowExA because messages already reach the window procedure
  // during that call. The pointer travels as void*, so it is cast to HWindow* first and has to be
  // read back as that same type.
  KindedWindow(HWindow* parent, std::uint32_t kind, int x, int y, int width, int height)
      : HWindow(parent, x, y, width, height) {
    handle_ = new HWindowHandle;
    handle_->flags = kind;
    handle_->window = CreateWindowExA(0, kFrameClassName, nullptr, WS_CHILD | WS_VISIBLE, x, y, width, height,
                                      parent->hwnd(), nullptr, instanceHandle, static_cast<HWindow*>(this));
  }
};
}  // namespace

TEST(ScreenMetrics, WindowUnderPointIsOnlyAFrameworkChildWindow) {
  // Topmost, away from where other test programs put their windows.
  TestFrame frame(733, 611, 140, 90);
  ASSERT_NE(frame.hwnd(), nullptr);
  HChildWindow* child = new HChildWindow(&frame, 10, 10, 50, 40, 0);
  ASSERT_NE(child->hwnd(), nullptr);
  HWND label = CreateWindowExA(0, "STATIC", "label", WS_CHILD | WS_VISIBLE, 80, 10, 40, 40, frame.hwnd(), nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(label, nullptr);
  KindedWindow* dialog = new KindedWindow(&frame, kDialogKind, 10, 55, 50, 30);
  ASSERT_NE(dialog->hwnd(), nullptr);
  struct Case {
    const char* what;
    HPoint point;
    HWindow* expected;
  };
  // The points are screen coordinates. The borderless popup's client area begins at 733, 611, so
  // offset 20, 20 falls in the child, which covers 10 to 60 across and 10 to 50 down, and offset
  // 20, 70 falls in the dialog window, which covers 55 to 85 down.
  const Case cases[] = {
      {"child window", HPoint(733 + 20, 611 + 20), child},
      {"a framework window of the dialog kind", HPoint(733 + 20, 611 + 70), nullptr},
      {"the top-level frame around them", HPoint(733 + 100, 611 + 70), nullptr},
      {"a window of another class", HPoint(733 + 90, 611 + 20), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(windowUnderPoint(c.point), c.expected) << c.what;
  // The window of a destroyed object holds no object any more.
  HWND childWindow = child->hwnd();
  // The window handle was copied beforehand, because the object can no longer be asked for it.
  delete child;
  EXPECT_FALSE(IsWindow(childWindow));
  EXPECT_EQ(windowUnderPoint(HPoint(733 + 20, 611 + 20)), nullptr);
}

TEST(HMouseCursor, MadeFromPlanesAndDestroyedWithItsObject) {
  const char* cross[32] = {};
  // Rows other than 15 are shorter than 32 characters, and the planes must still build.
  for (int i = 0; i < 32; ++i) cross[i] = i == 15 ? "################################" : "...............#";
  std::uint8_t andPlane[kCursorPlaneBytes];
  std::uint8_t xorPlane[kCursorPlaneBytes];
  ASSERT_TRUE(buildCursorPlanes(cross, 32, andPlane, xorPlane));
  HCURSOR handle;
  {
    HMouseCursor cursor(15, 15, 32, 32, andPlane, xorPlane);
    handle = cursor.handle();
    ASSERT_NE(handle, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(handle, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 15u);
    EXPECT_EQ(info.yHotspot, 15u);
    // A monochrome cursor keeps both planes in one bitmap, AND above XOR.
    BITMAP mask = {};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    EXPECT_EQ(mask.bmHeight, 64);
    // GetIconInfo hands out copies of the bitmaps, which the caller has to delete.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
  }
  // The holder's scope has ended, so Windows must no longer know the handle.
  ICONINFO gone = {};
  EXPECT_FALSE(GetIconInfo(handle, &gone));
}

TEST(HMouseCursor, SystemCursorOutlivesItsHolder) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  {
    HMouseCursor empty;
    EXPECT_EQ(empty.handle(), nullptr);
    HMouseCursor holder;
    // The arrow is shared by the system, so the holder may show it but must not destroy it.
    holder.setSystemCursor(arrow);
    EXPECT_EQ(holder.handle(), arrow);
  }
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(arrow, &info));
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}
