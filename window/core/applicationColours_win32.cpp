#include "window/core/applicationColours.h"

#include "window/core/HApplication.h"

HColor applicationColour(HAppSettings::SystemColour which) {
  HApplication* application = currentApplication();
  if (application && application->settings()) return application->settings()->colour(which);
  // Settings made here read the system's colours as the application's do.
  static const HAppSettings systemSettings;
  return systemSettings.colour(which);
}
