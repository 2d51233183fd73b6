/*
 * Answers with null here, so a caller must cope without a direction form.
 */
#include "window/views/HColumnSetting.h"

HForm* HColumnSetting::directionForm() { return nullptr; }
