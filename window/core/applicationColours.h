#pragma once

#include "foundation/geometry/HColor.h"
#include "window/core/HAppSettings.h"

// One of the system colours that the current application's settings keep;
// before or without an application, the colour such settings would read.
HColor applicationColour(HAppSettings::SystemColour which);
