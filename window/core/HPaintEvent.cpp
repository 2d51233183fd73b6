/*
 * Copies a paint event; the copy shares the window and canvas pointers.
 */
#include "window/core/HPaintEvent.h"

HMessage* HPaintEvent::clone() const { return new HPaintEvent(*this); }
