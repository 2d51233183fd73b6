#pragma once

#include <cstdint>

#include "foundation/geometry/HRect.h"
#include "window/core/cellMetrics.h"

// Framework dialogs come from a template built in memory: a popup with a
// caption, a system menu and a modal frame, no items, no menu, the default
// dialog class, an empty title and no font. Controls are made at run time.
constexpr int kDialogTemplateSize = 4096;
// WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK.
constexpr std::uint32_t kDialogTemplateStyle = 0x80C80084u;

// Fills the first 18 bytes of a zeroed template of kDialogTemplateSize bytes:
// style, extended style, item count and the pixel bounds in dialog units,
// each stored in 16 bits.
void fillDialogTemplate(std::uint8_t* bytes, const HDialogBaseUnits& units, const HRect& bounds);
