/*
 * Runs the command's call on request and deletes it together with the item.
 */
#include "window/core/HCommandItem.h"

#include "foundation/notify/HCallback.h"

HCommandItem::~HCommandItem() { delete call_; }

int HCommandItem::run() { return call_ ? call_->invoke() : 0; }
