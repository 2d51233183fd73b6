/*
 * Gives a picture field value operations that do nothing: no editor, no copying, all values equal.
 * Only its cell is real, made by the type views.
 */
#include "foundation/datamodel/HImageType.h"
#include "foundation/datamodel/HTypeViews.h"

HImageType::HImageType(HImage* image) : image_(image) {}

HValueHolderBase* HImageType::createEditor(HWindow*, int, int, int, int) const { return nullptr; }

void HImageType::copyValue(void*, const void*) const {}

int HImageType::compareValues(const void*, const void*) const { return 0; }

HGridCell* HImageType::createCell(const void* block) const { return typeViews().cell(*this, block); }
