#include "window/views/tree/HTreeChoiceType.h"

// Controls exist only where there are windows.
HValueHolderBase* HTreeChoiceType::createEditorDefault(HWindow*) const { return nullptr; }
