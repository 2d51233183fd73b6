/*
 * Copies the notice with its sender and field index; null when memory runs out.
 */
#include "window/forms/HFormChanged.h"

#include <new>

HMessage* HFormChanged::clone() const { return new (std::nothrow) HFormChanged(sender, fieldIndex); }
