/*
 * Gives form rows without a value their neutral answers: nothing is copied and any two values
 * compare equal. The button and the progress bar override createEditorDefault to get their control
 * from the installed type views, while createEditor with a position still returns null for both.
 */
#include "foundation/datamodel/HControlOnlyType.h"

#include "foundation/datamodel/HTypeViews.h"
#include "foundation/notify/HCallback.h"
#include "foundation/text/heapStrings.h"

HValueHolderBase* HControlOnlyType::createEditor(HWindow*, int, int, int, int) const { return nullptr; }

HValueHolderBase* HControlOnlyType::createEditorDefault(HWindow*) const { return nullptr; }

int HControlOnlyType::columns() const { return -1; }

int HControlOnlyType::rows() const { return -1; }

void HControlOnlyType::copyValue(void*, const void*) const {}

int HControlOnlyType::compareValues(const void*, const void*) const { return 0; }

HButtonType::HButtonType(const char* caption, HCallback* callback) : caption_(strDup(caption)), callback_(callback) {}

HButtonType::~HButtonType() {
  delete[] caption_;
  // The callback is owned from construction on, so the caller must not delete it or share it with
  // another button.
  delete callback_;
}

// Overrides the base version, which would ask the type views for a cell.
HGridCell* HButtonType::createCell(const void*) const { return nullptr; }

HProgressType::HProgressType(std::int32_t width) : width_(width) {}

int HProgressType::columns() const { return width_; }

HValueHolderBase* HButtonType::createEditorDefault(HWindow* parent) const {
  return typeViews().pushButton(*this, parent);
}

HValueHolderBase* HProgressType::createEditorDefault(HWindow* parent) const {
  return typeViews().progressBar(*this, parent);
}
