/*
 * Offers no direction form on this platform: callers get null.
 */
#include "window/views/grid/HColumnSetting.h"

HForm* HColumnSetting::directionForm() { return nullptr; }
