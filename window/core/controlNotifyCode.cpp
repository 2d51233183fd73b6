/*
 * Filters a control's notification by its kind name; routeControlCommand and routeControlNotify
 * forward only results above 0.
 */
#include "window/core/controlNotifyCode.h"

#include <cstring>

int controlNotifyCode(const char* kindName, int notificationCode) {
  if (!kindName) return notificationCode;
  if (std::strcmp(kindName, kPushButtonKind) == 0 && notificationCode == kButtonClicked) return kPushButtonCommand;
  return -1;
}
