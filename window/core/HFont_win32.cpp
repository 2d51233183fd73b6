/*
 * Wraps one GDI font handle with a flag telling whether this object must delete it.
 */
#include "window/core/HFont.h"

namespace {
constexpr int kBoldWeight = FW_BOLD;
}  // namespace

HFont::HFont(const HFontSpec& spec, int pixelHeight)
    : handle_(nullptr), owned_(kOwned), pixelHeight_(pixelHeight), spec_(spec) {
  // The handle stays null here until setHandle supplies one, as the font cache does for the stock
  // font.
  if (!spec_.faceName()) return;
  // A negative height asks for the character height, not the cell height.
  handle_ = CreateFontA(-pixelHeight_, 0, 0, 0, spec_.bold() ? kBoldWeight : 0, 0, 0, 0, kCyrillicCharset, 0, 0, 0, 0,
                        spec_.faceName());
}

HFont::~HFont() {
  if (handle_ && ownsHandle()) DeleteObject(handle_);
}

void HFont::setHandle(HFONT handle, bool owned) {
  // Setting the same handle again must not delete it, or the object would keep a dead handle.
  if (handle_ && ownsHandle() && handle_ != handle) DeleteObject(handle_);
  handle_ = handle;
  owned_ = owned ? kOwned : 0;
}
