/*
 * Asks the field on each call, so the cell can be built before the label.
 */
#include "window/forms/HFormLabelCell.h"

#include "window/controls/HLabel.h"
#include "window/forms/HFormField.h"

HWindow* HFormLabelCell::window() const { return field_->label; }
