/*
 * Lets a mouse event be copied through its HMessage base.
 */
#include "window/core/HMouseEvent.h"

HMessage* HMouseEvent::clone() const { return new HMouseEvent(*this); }
