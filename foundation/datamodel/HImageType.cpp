#include "foundation/datamodel/HImageType.h"

HImageType::HImageType(HImage* image) : image_(image) {}

HValueHolderBase* HImageType::createEditor(HWindow*, int, int, int, int) const { return nullptr; }

void HImageType::copyValue(void*, const void*) const {}

int HImageType::compareValues(const void*, const void*) const { return 0; }
