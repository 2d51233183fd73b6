/*
 * Supplies the window side of the data types: the editing control, grid cell or layout item that
 * shows a value. Controls are made under the given parent and handed back through their value
 * holder, so a caller works with values and not with control classes. The objects allocated here
 * use the non-throwing new, and a failed allocation comes back as null, which callers have to
 * expect. The methods are reached through the instance that the install function registers.
 */
#include "window/core/HWindowTypeViews.h"

#include <new>

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/geometry/HRect.h"
#include "foundation/text/heapStrings.h"
#include "window/controls/HCheckControl.h"
#include "window/controls/HIntegerEditor.h"
#include "window/controls/HProgressBar.h"
#include "window/controls/HPushButton.h"
#include "window/controls/HRealEditor.h"
#include "window/controls/HStringEditor.h"
#include "window/views/dates/HDateField.h"
#include "window/views/dates/HTimestampEditor.h"
#include "window/views/grid/gridCellForValue.h"
#include "window/views/scene/HFramedTextItem.h"
#include "window/views/scene/HLabelItem.h"

namespace {
constexpr std::uint32_t kRightAligned = 0x20;
constexpr int kRadix = 10;
constexpr int kProgressBorder = 2;
}  // namespace

// Right alignment is added to the type's own flags, so an integer field has it whatever the type
// asks for.
HValueHolderBase* HWindowTypeViews::integerEditor(const HIntegerType& type, HWindow* parent, const HRect& bounds) {
  HIntegerEditor* editor = new (std::nothrow)
      HIntegerEditor(parent, 0, bounds.x, bounds.y, bounds.cx, bounds.cy, kRadix, type.flags() | kRightAligned);
  return editor ? editor->valueHolder() : nullptr;
}

// Nothing is taken from the type: the field starts at 0.0, with right alignment as its only flag.
HValueHolderBase* HWindowTypeViews::realEditor(const HRealType&, HWindow* parent, const HRect& bounds) {
  HRealEditor* editor =
      new (std::nothrow) HRealEditor(parent, 0.0, bounds.x, bounds.y, bounds.cx, bounds.cy, kRightAligned);
  return editor ? editor->valueHolder() : nullptr;
}

// The type's flags go to the editor unchanged, and no initial text is passed.
HValueHolderBase* HWindowTypeViews::stringEditor(const HStringType& type, HWindow* parent, const HRect& bounds) {
  HStringEditor* editor = new (std::nothrow) HStringEditor(parent, static_cast<std::uint32_t>(type.flags()), nullptr,
                                                           bounds.x, bounds.y, bounds.cx, bounds.cy);
  return editor ? editor->valueHolder() : nullptr;
}

// The date field's constructor takes no bounds, so the field is moved into place afterwards. The
// null check has to come first, since the move needs an existing field.
HValueHolderBase* HWindowTypeViews::dateEditor(const HDateType&, HWindow* parent, const HRect& bounds) {
  HDateField* field = new (std::nothrow) HDateField(parent);
  if (!field) return nullptr;
  field->move(bounds.x, bounds.y, bounds.cx, bounds.cy);
  return field->valueHolder();
}

// Placed after construction, in the same two steps as the date field.
HValueHolderBase* HWindowTypeViews::timestampEditor(const HTimestampType&, HWindow* parent, const HRect& bounds) {
  HTimestampEditor* editor = new (std::nothrow) HTimestampEditor(parent);
  if (!editor) return nullptr;
  editor->move(bounds.x, bounds.y, bounds.cx, bounds.cy);
  return editor->valueHolder();
}

HValueHolderBase* HWindowTypeViews::checkBox(const HFlagType&, HWindow* parent) {
  HCheckControl* check = new (std::nothrow) HCheckControl(parent, -1, -1, -1, -1);
  return check ? check->valueHolder() : nullptr;
}

// Made with zero position and size, since no bounds come in; the caption and the callback are the
// type's.
HValueHolderBase* HWindowTypeViews::pushButton(const HButtonType& type, HWindow* parent) {
  HPushButton* button = new (std::nothrow) HPushButton(parent, type.caption(), 0, 0, 0, 0, type.callback());
  return button ? button->valueHolder() : nullptr;
}

// Only the border width is set here; the type's contents are not consulted.
HValueHolderBase* HWindowTypeViews::progressBar(const HProgressType&, HWindow* parent) {
  HProgressBar* bar = new (std::nothrow) HProgressBar(parent, kProgressBorder);
  return bar ? bar->valueHolder() : nullptr;
}

HGridCell* HWindowTypeViews::cell(const HDataType& type, const void* block) { return gridCellForValue(type, block); }

HLayoutItem* HWindowTypeViews::numberItem(std::int32_t value, HFont* font) {
  return new (std::nothrow) HNumberLabelItem(value, font);
}

HLayoutItem* HWindowTypeViews::textItem(const char* text, HFont* font) {
  return new (std::nothrow) HLabelItem(text, font);
}

// The item is given a heap copy, so the caller's text need not outlive the call. When the
// allocation fails, no constructor has run to take the copy over, and it is freed here.
HLayoutItem* HWindowTypeViews::framedTextItem(const char* text) {
  char* copy = strDup(text);
  HLayoutItem* item = new (std::nothrow) HFramedTextItem(copy);
  if (!item) delete[] copy;
  return item;
}

// The instance is static because its address is registered and must stay valid after the return.
// It is built on the first call, and a further call registers the same one again.
void installWindowTypeViews() {
  static HWindowTypeViews views;
  installTypeViews(&views);
}
