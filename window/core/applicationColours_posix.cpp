#include "window/core/applicationColours.h"

// Natively there is no application object; settings carry what the
// platform has, which is no colour.
HColor applicationColour(HAppSettings::SystemColour which) {
  static const HAppSettings platformSettings;
  return platformSettings.colour(which);
}
