#include "window/views/lists/HLookupType.h"

// Controls exist only where there are windows.
HValueHolderBase* HLookupType::createEditor(HWindow*, int, int, int, int) const { return nullptr; }
