/*
 * Creates an editor on the type's tree source; the editor itself is the value holder.
 */
#include "window/views/HTreeChoiceType.h"

#include "window/views/HTreeChoiceEditor.h"

HValueHolderBase* HTreeChoiceType::createEditorDefault(HWindow* parent) const {
  return new HTreeChoiceEditor(parent, source_);
}
