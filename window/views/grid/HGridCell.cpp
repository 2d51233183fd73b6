/*
 * Implements what cells do without a canvas: their texts, measured sizes, click effects and value
 * copies, plus the geometry that painting and hit testing share. A drop cell wraps an inner cell
 * and passes text, font and colours through to it, while its measure adds room for the arrow.
 */
#include "window/views/grid/HGridCell.h"

#include <cstdio>

#include "foundation/notify/HCallback.h"
#include "foundation/text/heapStrings.h"
#include "window/core/HImage.h"
#include "window/core/HTextMeasurer.h"

namespace {
// Text inset from a left or right edge.
constexpr int kTextInset = 2;
// What a border adds to a text cell's measure each way.
constexpr int kBorderAllowance = 4;

char* formatInteger(std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters and the terminator, so 16 bytes are
  // enough.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
  return strDup(buffer);
}
}  // namespace

// For a text of 30 by 12 in a cell of 100 by 20, x is 100 - 30 - 2 = 68 aligned right, 50 - 15 =
// 35 centred and 2 otherwise; y is 10 - 6 = 4 without vertical bits and 8 at the bottom. A text
// wider than the cell gets a negative x when centred or aligned right, so its beginning is cut
// off.
HPoint cellTextOrigin(std::uint32_t flags, const HSize& cell, const HSize& text) {
  HPoint origin;
  switch (flags & kCellHorizontalMask) {
    case kCellAlignRight: origin.x = cell.cx - text.cx - kTextInset; break;
    case kCellAlignCentre: origin.x = cell.cx / 2 - text.cx / 2; break;
    default: origin.x = kTextInset; break;
  }
  switch (flags & kCellVerticalMask) {
    case 0: origin.y = cell.cy / 2 - text.cy / 2; break;
    case kCellAlignBottom: origin.y = cell.cy - text.cy; break;
    default: origin.y = 0; break;
  }
  return origin;
}

HRect rightImageBox(const HSize& cell, const HSize& image) {
  const int top = (cell.cy - image.cy) / 2;
  const int bottom = (cell.cy + image.cy) / 2;
  return HRect(cell.cx - image.cx, top, image.cx, bottom - top);
}

HTextGridCell::HTextGridCell(const char* text, std::uint32_t flags)
    : HGridCell(kTextCellKind, flags), text_(strDup(text ? text : "")) {}

HTextGridCell::~HTextGridCell() { delete[] text_; }

char* HTextGridCell::text() const { return strDup(text_); }

void HTextGridCell::measure(HTextMeasurer& measurer, HSize& size) {
  // The font has to be selected first, since the extent is taken in the selected font.
  measurer.selectFont(font());
  size = measurer.textExtent(text_);
  if (hasBorder()) {
    size.cx += kBorderAllowance;
    size.cy += kBorderAllowance;
  }
}

char* HIntegerGridCell::text() const { return formatInteger(value_); }

char* HYesNoGridCell::text() const { return strDup(value_ ? "yes" : "no"); }

void HYesNoGridCell::click(const HPoint&, const HRect&) { value_ = value_ ? 0 : 1; }

// A null block counts as no. A non-zero number is kept as it is until a click turns it into 0.
void HYesNoGridCell::setValue(const void* block) { value_ = block ? *static_cast<const std::int32_t*>(block) : 0; }

void* HYesNoGridCell::getValueCopy() { return new std::int32_t(value_); }

void HYesNoGridCell::freeValueCopy(void* block) { delete static_cast<std::int32_t*>(block); }

void HImageGridCell::measure(HTextMeasurer&, HSize& size) {
  if (image_) size = HSize(image_->width(), image_->height());
}

HDropGridCell::~HDropGridCell() { delete inner_; }

char* HDropGridCell::text() const { return inner_ ? inner_->text() : nullptr; }

// Uses the same box as paintBesideArrow, so the clickable area is the drawn arrow. Only the
// rectangle's size matters, and the box's right and bottom edges are outside.
bool onCellArrow(const HPoint& point, const HRect& rect) {
  const HRect box = rightImageBox(HSize(rect.cx, rect.cy), HSize(imageDropDown.width(), imageDropDown.height()));
  return point.x >= box.x && point.x < box.x + box.cx && point.y >= box.y && point.y < box.y + box.cy;
}

// The size must be initialised by the caller: without an inner cell, or with one that has no
// preference, the arrow's width is added to what was passed in.
void HGridCell::measureBesideArrow(HTextMeasurer& measurer, HSize& size, HGridCell* inner) {
  if (inner) inner->measure(measurer, size);
  size.cx += imageDropDown.width();
  if (size.cy < imageDropDown.height()) size.cy = imageDropDown.height();
}

bool HDropGridCell::wantsEditor(const HPoint& point, const HRect& rect) const { return onCellArrow(point, rect); }

void HDropGridCell::measure(HTextMeasurer& measurer, HSize& size) { measureBesideArrow(measurer, size, inner_); }

void HDropGridCell::setFont(HFont* font) {
  HGridCell::setFont(font);
  if (inner_) inner_->setFont(font);
}

void HDropGridCell::setColors(const HColor& background, const HColor& text) {
  HGridCell::setColors(background, text);
  // The inner cell paints the area beside the arrow, so it needs the colours too; the drop cell's
  // own serve its frame when there is no inner cell.
  if (inner_) inner_->setColors(background, text);
}

HButtonGridCell::HButtonGridCell(const char* label, HCallback* callback)
    : HValueGridCell(kTextCellKind, kCellAlignCentre), label_(strConcat(label, "...")), callback_(callback) {}

HButtonGridCell::~HButtonGridCell() {
  delete[] label_;
  delete callback_;
}

char* HButtonGridCell::text() const { return strDup(label_); }

void HButtonGridCell::click(const HPoint&, const HRect&) {
  if (callback_) callback_->invoke();
}
