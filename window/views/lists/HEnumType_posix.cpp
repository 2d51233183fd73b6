#include "window/views/lists/HEnumType.h"

// Controls exist only where there are windows.
HValueHolderBase* HEnumType::createEditorDefault(HWindow*) const { return nullptr; }

HValueHolderBase* HEnumType::createEditor(HWindow*, int, int, int, int) const { return nullptr; }
