#pragma once

#include "window/core/HWindow.h"

class HCanvas;
class HDragOffer;

// A child window: the base of controls and views. Its mouse and key
// events reach its listeners as HMouseEvent and HKeyEvent messages.
class HChildWindow : public HWindow {
 public:
  // The parent is required. The control id is one more than the greatest
  // among the parent's other children. With width kNoWindowWidth, or a
  // parent without a window record, no window is made.
  HChildWindow(HWindow* parent, int x, int y, int width, int height, int border);
  ~HChildWindow() override;

  void onKey(int key) override;
  void onMouseMove(const HPoint& point) override;
  void mouseLeft() override;
  void activated() override;
  void help() override;

  // True makes WM_GETDLGCODE ask for every key, arrows only otherwise.
  virtual int wantsAllKeys() { return 0; }
  virtual void show();
  virtual void hide();
  virtual void leftDown(const HPoint& point);
  virtual void doubleClick(const HPoint& point);
  virtual void leftUp(const HPoint& point);
  virtual void rightDown(const HPoint& point);
  // Another window took the mouse capture that this one held.
  virtual void captureLost() {}
  // Drag and drop (HDragManager): a new offer for a drag that starts at the
  // point, or null; whether the window would take the offer at a point;
  // the drag left the window; the window takes the offer (1) or not (0).
  // Windows offer and take nothing by default.
  virtual HDragOffer* dragData(const HPoint& /*point*/) { return nullptr; }
  virtual int acceptsDrop(HDragOffer* /*data*/, const HPoint& /*point*/) { return 0; }
  virtual void dragLeft() {}
  virtual int drop(HDragOffer* /*data*/, const HPoint& /*point*/) { return 0; }
  virtual void hook(void* /*argument*/) {}
  // Draws the client area on WM_PAINT; the plain child window fills it with
  // its background colour.
  virtual void paint(HCanvas& canvas);

  // "PUSHBUTTON", "RADIOBUTTON" and so on for controls; null for plain
  // child windows.
  const char* kindName() const { return kindName_; }
  // Copies the name.
  void setKindName(const char* name);

 protected:
  // Radio buttons override this: their click selects them and the
  // container is not told.
  friend int handleButtonClick(HChildWindow* control, int code);
  virtual void clicked() {}

 private:
  void sendMouseEvent(std::int32_t code, const HPoint& point, bool now);

  char* kindName_ = nullptr;
};

// A push button's click first runs its own call, then the container hears
// of it too (0); a radio button's click selects it and ends there (1).
int handleButtonClick(HChildWindow* control, int code);
