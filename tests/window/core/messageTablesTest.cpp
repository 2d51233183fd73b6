// The tables the window procedure and the busy pump decide by.
#include <gtest/gtest.h>

#include "window/core/controlNotifyCode.h"
#include "window/core/frameKeys.h"
#include "window/core/pumpFilter.h"

// Keys in the table come back as their own number, apart from 109, which becomes 108. Key 108
// itself gives 0, so among these cases a result of 108 can come only from 109. The value 0 stands
// for "not passed on", also for 0, -1 and 255, which lie outside the table's range.
TEST(frameKeyCode, PassesTheTableAndDropsTheRest) {
  struct Case {
    int virtualKey;
    int key;
  };
  const Case cases[] = {
      {13, 13},
      {27, 27},
      {32, 32},
      {33, 33},
      {40, 40},
      {45, 45},
      {46, 46},
      {48, 48},
      {57, 57},
      {107, 107},
      {109, 108},
      {112, 112},
      {114, 114},
      {120, 120},
      {123, 123},
      // Dropped: F2, F4, F10, F11, letters, Tab, Backspace, numeric-pad
      // digits, Shift, and everything outside 1..123.
      {113, 0},
      {115, 0},
      {121, 0},
      {122, 0},
      {65, 0},
      {9, 0},
      {8, 0},
      {96, 0},
      {16, 0},
      {108, 0},
      {124, 0},
      {0, 0},
      {-1, 0},
      {255, 0},
      {41, 0},
      {58, 0},
      {106, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(frameKeyCode(c.virtualKey), c.key) << c.virtualKey;
}

// A null kind lets the code through unchanged, even a negative one. PUSHBUTTON turns code 0 into 1
// and code 5 into -1, and the other named kinds give -1. The lower-case "pushbutton" pins the
// comparison as case-sensitive.
TEST(controlNotifyCode, OnlyPushButtonClicksAndUnnamedControlsReachTheContainer) {
  struct Case {
    const char* kind;
    int code;
    int expected;
  };
  const Case cases[] = {
      {nullptr, 0, 0},         {nullptr, 5, 5},        {nullptr, -2, -2},         {"PUSHBUTTON", 0, 1},
      {"PUSHBUTTON", 5, -1},   {"RADIOBUTTON", 0, -1}, {"TEXTEDITOR", 0x300, -1}, {"LABEL", 0, -1},
      {"CHECKCONTROL", 0, -1}, {"pushbutton", 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(controlNotifyCode(c.kind, c.code), c.expected) << (c.kind ? c.kind : "(none)") << " " << c.code;
  }
}

TEST(pumpDispatches, PaintAndPrivateMessagesOnly) {
  struct Case {
    unsigned message;
    bool dispatched;
  };
  // 0x3FF and 0x400 sit on both sides of WM_USER, where private messages begin: the first is held
  // back and the second dispatched.
  const Case cases[] = {
      {0x0F, true},   {0x3F, true},   {0x88, true},   {0x400, true},  {0x40B, true},  {0x40C, true},  {0x40D, true},
      {0x40E, true},  {0xC000, true}, {0x100, false}, {0x102, false}, {0x201, false}, {0x204, false}, {0x200, false},
      {0x113, false}, {0x12, false},  {0x10, false},  {0x14, false},  {0x8F, false},  {0x3FF, false}, {0x111, false},
  };
  // Printed in hex so that a failure can be looked up in the table above.
  for (const Case& c : cases) EXPECT_EQ(pumpDispatches(c.message), c.dispatched) << std::hex << c.message;
}
