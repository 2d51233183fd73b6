#pragma once

// The code a container's onCommand receives for a control's notification:
// a control without a kind name passes its raw code; a push button's click
// (BN_CLICKED, 0) becomes 1; every other named control answers -1, since
// its own subclass procedure handles it and the container is not told.
int controlNotifyCode(const char* kindName, int notificationCode);

// Kind names the window procedure tells apart.
constexpr const char* kPushButtonKind = "PUSHBUTTON";
constexpr const char* kRadioButtonKind = "RADIOBUTTON";
constexpr int kButtonClicked = 0;      // BN_CLICKED
constexpr int kPushButtonCommand = 1;  // what the container hears of a click
