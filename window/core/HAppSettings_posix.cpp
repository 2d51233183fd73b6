#include "window/core/HAppSettings.h"

// No window system here: the framework paints nothing, so the settings
// carry no colours.
void HAppSettings::readSystemColours() {
  for (HColor& colour : colours_) colour = colorNone;
}
