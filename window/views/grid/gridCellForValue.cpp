/*
 * Chooses a cell by testing the data type against known classes in a fixed order, the first match
 * winning. Types that match none are shown by their text, or get no cell when that text is empty.
 */
#include "window/views/grid/gridCellForValue.h"

#include <cstdio>

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HImageType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/text/HString.h"
#include "window/views/grid/HGridCell.h"
#include "window/views/grid/HRichTextGridCell.h"

namespace {
HGridCell* emptyText(std::uint32_t flags) { return new HTextGridCell("", flags); }
}  // namespace

HGridCell* gridCellForValue(const HDataType& type, const void* block) {
  if (dynamic_cast<const HButtonType*>(&type)) return nullptr;
  // Tested ahead of plain integers, so that a type matching both shows its choice text instead of
  // its number.
  if (const auto* choice = dynamic_cast<const HEnumIntegerType*>(&type)) {
    const std::int32_t index = integerValueAt(block);
    return new HTextGridCell(block ? choice->texts().at(index) : nullptr, 0);
  }
  if (dynamic_cast<const HIntegerType*>(&type)) {
    if (!block) return emptyText(kCellAlignRight);
    return new HIntegerGridCell(integerValueAt(block), kCellAlignRight);
  }
  if (dynamic_cast<const HRealType*>(&type)) {
    if (!block) return emptyText(kCellAlignRight);
    char text[64];
    // Shown without decimals, so 2.7 becomes "3"; snprintf keeps at most 63 characters and the
    // terminator.
    std::snprintf(text, sizeof text, "%.0f", type.toReal(block));
    return new HTextGridCell(text, kCellAlignRight);
  }
  if (dynamic_cast<const HFlagType*>(&type)) return new HYesNoGridCell(integerValueAt(block));
  if (dynamic_cast<const HDateType*>(&type)) {
    if (!block) return emptyText(kCellAlignCentre);
    HString text;
    return new HTextGridCell(type.toText(text, block).text(), kCellAlignCentre);
  }
  // The picture comes from the type itself; the block is not read.
  if (const auto* image = dynamic_cast<const HImageType*>(&type)) return new HImageGridCell(image->image());
  if (const auto* string = dynamic_cast<const HStringType*>(&type)) {
    HString text;
    // The pointer may refer to the local string's buffer, so that string has to outlive the
    // construction of the cell below.
    const char* shown = block ? type.toText(text, block).text() : "";
    if (string->flags() & HStringType::kRichTextCell) return new HRichTextGridCell(shown);
    return new HTextGridCell(shown, 0);
  }
  HString text;
  type.toText(text, block);
  if (!text.text() || !*text.text()) return nullptr;
  return new HTextGridCell(text.text(), 0);
}
