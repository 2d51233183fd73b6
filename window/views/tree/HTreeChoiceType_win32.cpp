/*
 * Creates the tree choice editor over the type's own source.
 */
#include "window/views/tree/HTreeChoiceType.h"

#include "window/views/tree/HTreeChoiceEditor.h"

HValueHolderBase* HTreeChoiceType::createEditorDefault(HWindow* parent) const {
  return new HTreeChoiceEditor(parent, source_);
}
