/*
 * Copies the offer's object pointers into the message; a null offer leaves the list empty.
 */
#include "window/core/HDragData.h"

#include <utility>

#include "window/core/HDragOffer.h"

HDragData::HDragData(HWindow* from, HWindow* to, std::shared_ptr<HDragOffer> offer)
    : HMessage(kDragDataType), source(from), target(to), offer_(std::move(offer)) {
  if (!offer_) return;
  for (int i = 0; i < offer_->objects.count(); ++i) objects.add(offer_->objects.at(i));
}

// The copy shares the offer and rebuilds its list from it.
HMessage* HDragData::clone() const { return new HDragData(source, target, offer_); }
