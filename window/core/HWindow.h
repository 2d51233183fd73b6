#pragma once

#include <windows.h>

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HSize.h"
#include "window/core/HWindowBase.h"

class HChildWindow;
class HMenu;
class HMessage;
class HMouseCursor;

// Window kinds, the low three bits of a handle record's flags.
enum HWindowKind : std::uint32_t {
  kMdiFrameKind = 0,
  kMdiChildKind = 1,
  kChildKind = 2,
  kDialogKind = 3,
  kTopLevelKind = 4,
  kPopupKind = 5,
};
constexpr std::uint32_t kWindowKindMask = 7;
constexpr int kNoHandleKind = 6;  // what kind() says for a window without a record
constexpr std::uint32_t kMinimisedFlag = 0x10;
constexpr std::uint32_t kMaximisedFlag = 0x20;
constexpr std::uint32_t kInTrayFlag = 0x40;

// A width that asks for a window object without a Windows window: native
// controls and scroll-bar models make their own or none.
constexpr int kNoWindowWidth = 0x5E7AB0C3;

// The Windows side of a window object.
struct HWindowHandle {
  HWND window = nullptr;
  std::uint32_t flags = 0;
  std::int32_t controlId = 0;
  std::int32_t captured = 0;  // 1 while setCapture holds the mouse

  int kind() const { return static_cast<int>(flags & kWindowKindMask); }
};

// Base of every framework window: a thin object over its HWND that mirrors
// the window's geometry, kind and state. The window procedure turns
// messages into its virtual operations. An object whose window could not
// be made still works as a geometry holder; whatever needs the window then
// does nothing.
class HWindow : public HWindowBase {
 public:
  // Joins the parent's children; the background is the parent's, or the
  // system window colour without a parent.
  HWindow(HWindow* parent, int x, int y, int width, int height);
  // Children first, then the window itself; the object leaves its parent.
  ~HWindow() override;

  void move(int x, int y, int width, int height) override;
  void notifySized() override;
  void notifyMoved() override;
  // Deletes every child (each leaves this list as it goes), then takes this
  // window out of its parent's children.
  virtual void destroyChildren();
  virtual void invalidate();
  virtual void changed();
  virtual void refresh() {}
  virtual void shown(int visible);
  // 1 when the command was handled.
  virtual int onCommand(HWindow* source, HMessage* message);
  virtual void focusLost();
  virtual void onKey(int key);
  virtual void onMouseMove(const HPoint& point);
  virtual void mouseLeft() {}
  virtual void activated();
  virtual void deactivated();
  virtual void help() {}
  // Non-zero keeps Windows from minimising.
  virtual int minimise();
  virtual void maximise();
  virtual void restore();
  // 0 refuses the close.
  virtual int close();
  virtual void getSize(HSize& size) const;
  virtual void addChild(HWindow* child);

  // Types a requested character into the window.
  int handleMessage(HMessage* message) override;

  void fillParent();
  void setBackground(const HColor& colour);
  // The cursor shown while the mouse moves over the window (not owned).
  void setCursor(HMouseCursor* cursor);
  HMouseCursor* cursor() const { return cursor_; }
  void setFocus();
  bool hasFocus() const;
  void setCapture(bool capture);
  int hasCapture() const { return handle_ ? handle_->captured : 0; }
  int isInDialog() const;
  int kind() const { return handle_ ? handle_->kind() : kNoHandleKind; }
  // From this window's client coordinates to the target's (the screen's
  // for null).
  void mapPoint(const HWindow* target, HPoint& point) const;
  // The ancestor right under the main window (the topmost one when the
  // main window is not among them); null without a parent.
  HWindow* topLevelAncestor() const;
  void trackMouseLeave();
  // Shows the popup menu at the client point and runs the choice; the menu
  // is deleted.
  void showPopupMenu(const HPoint& point, HMenu* menu);
  void minimiseWindow();
  // Applies a border style (bits 0-1) to a window style; the extended
  // style it needs.
  static DWORD borderStyle(int border, DWORD& style);

  HWindowHandle* handle() const { return handle_; }
  HWND hwnd() const { return handle_ ? handle_->window : nullptr; }
  HWindow* parent() const { return parent_; }
  const HPtrArray<HWindow>& children() const { return children_; }
  const HColor& background() const { return background_; }
  HWindow* verticalBar() const { return verticalBar_; }
  HWindow* horizontalBar() const { return horizontalBar_; }
  void removeChild(HWindow* child) { children_.removeItem(child); }
  // The window is gone (a dialog ended): the record goes with it.
  void dropHandle() {
    delete handle_;
    handle_ = nullptr;
  }

 protected:
  // Posts MSG_FRAME_CREATED, so that the first size notification and the
  // initial focus come after the constructors have finished.
  void announceCreated();

  HWindowHandle* handle_ = nullptr;
  HPtrArray<HWindow> children_;
  HColor background_;
  HWindow* parent_;
  // The window's own scroll-bar models, when it has them.
  HWindow* verticalBar_ = nullptr;
  HWindow* horizontalBar_ = nullptr;
  HMouseCursor* cursor_ = nullptr;
};

// The framework object of a window: a subclassed control's, or the one in
// window long 0 of a "KESTRIDEWINDOW" window; null otherwise.
HWindow* windowObjectFromHandle(HWND window);
// The first child of the window whose record holds that HWND.
HWindow* findControlByHandle(const HWindow* window, HWND control);
// The framework object of the control's parent window: the dialog
// registered for it, else the framework window; null without either.
HWindow* findOwnerWindow(HWND window);
// The child of findOwnerWindow's object that holds this window; null when
// none does.
HChildWindow* controlFromHandle(HWND window);
