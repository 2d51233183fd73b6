#include "window/core/HAppSettings.h"

// No window system here: the framework paints nothing and shows no
// cursor, so the settings carry neither colours nor cursors.
void HAppSettings::setUpPlatform() {
  for (HColor& colour : colours_) colour = colorNone;
}

void HAppSettings::tearDownPlatform() {}
