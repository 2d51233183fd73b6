#include "window/views/HEnumType.h"

// Controls exist only where there are windows.
HValueHolderBase* HEnumType::createEditorDefault(HWindow*) const { return nullptr; }
