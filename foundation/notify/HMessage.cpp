/*
 * Copies messages polymorphically: each clone override uses its own class's copy constructor, so a
 * message held as HMessage keeps its derived fields when HNotifier::post queues a copy for each
 * listener.
 */
#include "foundation/notify/HMessage.h"

#include "foundation/notify/HNotifier.h"

HMessage::~HMessage() = default;

HMessage* HMessage::clone() const { return new HMessage(*this); }

void HMessage::setSource(HNotifier*) {}

void HMessage::postTo(HNotifier* notifier) const {
  if (notifier) notifier->post(this);
}

HMessage* HCharEvent::clone() const { return new HCharEvent(*this); }

HMessage* HChangeMessage::clone() const { return new HChangeMessage(*this); }

void HChangeMessage::setSource(HNotifier* src) { source = src; }

HMessage* HCellTableChanged::clone() const { return new HCellTableChanged(*this); }

HMessage* HCharRequest::clone() const { return new HCharRequest(*this); }
