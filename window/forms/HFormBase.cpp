/*
 * Ends the layout's life with the form, unless takeLayout has passed it on and left null here.
 */
#include "window/forms/HFormBase.h"

#include "window/forms/HFormLayoutItem.h"

HFormBase::~HFormBase() { delete layout_; }

HFormLayoutItem* HFormBase::takeLayout() {
  HFormLayoutItem* layout = layout_;
  layout_ = nullptr;
  return layout;
}
