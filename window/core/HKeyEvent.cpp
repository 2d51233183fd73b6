#include "window/core/HKeyEvent.h"

HMessage* HKeyEvent::clone() const { return new HKeyEvent(*this); }
