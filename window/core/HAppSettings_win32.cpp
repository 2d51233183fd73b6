#include <windows.h>

#include "window/core/HAppSettings.h"

void HAppSettings::readSystemColours() {
  static constexpr int kIndexes[kSystemColourCount] = {
      COLOR_WINDOW,     COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,  COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT,
      COLOR_BTNTEXT,    COLOR_BTNFACE,    COLOR_BTNSHADOW,  COLOR_BTNHIGHLIGHT,
  };
  for (int i = 0; i < kSystemColourCount; ++i) colours_[i] = HColor::fromColorRef(GetSysColor(kIndexes[i]));
}
