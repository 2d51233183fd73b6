#pragma once

#include <windows.h>

#include <cstdint>

#include "foundation/containers/HPtrArray.h"

class HChildWindow;
class HWindow;

// Native controls are framework child windows whose window is a standard
// Windows control. Each one's window procedure is replaced by
// controlWndProc, which turns the control's messages into the framework's
// operations and notifications.

// Kind names of the native controls (the radio button's is in the core).
constexpr const char* kTextEditorKind = "TEXTEDITOR";
constexpr const char* kLabelKind = "LABEL";
constexpr const char* kSelectionListKind = "SELECTIONLIST";
constexpr const char* kCheckControlKind = "CHECKCONTROL";

// One subclassed control window and the procedure it had.
struct HSubclassEntry {
  HWND window;
  WNDPROC previous;
};

// Every subclassed control window; an entry goes when its window gets
// WM_NCDESTROY.
HPtrArray<HSubclassEntry>& subclassedControls();
// Records the window's procedure and puts controlWndProc in its place; a
// window without a procedure is left alone.
void subclassControl(HWND window);
LRESULT CALLBACK controlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// How a native control's window is made.
struct HControlWindowSpec {
  DWORD extendedStyle;
  const char* className;
  const char* text;
  DWORD style;
  // Push buttons and text editors: their records carry the minimised bit,
  // which keeps the framework's client updates and its window long away
  // from a system window.
  bool systemWindow;
  // The selection list keeps the system font and its own procedure.
  bool fontAndSubclass;
};

// The common construction of every native control, after its HChildWindow
// base was made without a window: a width of kNoWindowWidth leaves the
// control without one; otherwise the width is stored and, when both records
// exist, the control window is made under the parent's window. 1 when the
// window was made.
int createControlWindow(HChildWindow* control, HWindow* parent, int width, const HControlWindowSpec& spec);
