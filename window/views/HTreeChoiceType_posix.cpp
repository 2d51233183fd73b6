#include "window/views/HTreeChoiceType.h"

// Controls exist only where there are windows.
HValueHolderBase* HTreeChoiceType::createEditorDefault(HWindow*) const { return nullptr; }
