/*
 * Finishes an image load in two steps: invoke fills the slot at once and queues the notice to the
 * page, while handleMessage drops pointers to objects destroyed before that.
 */
#include "web/html/layout/HImageArrivedCall.h"

#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HGuardedCallback.h"
#include "foundation/notify/HNotifyMessage.h"
#include "web/html/layout/HHtmlPageBox.h"
#include "web/image/HImageDocument.h"

namespace {
int tellPage(void* page) {
  static_cast<HHtmlPageBox*>(page)->imageArrived();
  return 1;
}
}  // namespace

HImageArrivedCall::HImageArrivedCall(HNotifier* target, HImage** slot, HDocument* image, HHtmlPageBox* page)
    : target_(target), slot_(slot), image_(image), page_(page) {
  if (target_) target_->link(this);
  if (image_) image_->link(this);
  if (page_) page_->notifier().link(this);
}

int HImageArrivedCall::invoke() {
  // No picture is copied: the slot then points at the image that the document refers to.
  if (slot_ && image_) *slot_ = &static_cast<HImageDocument*>(image_)->image();
  if (page_)
    HDeferredCalls::instance().add(new HGuardedCallback(&page_->notifier(), new HMethodCallback(page_, &tellPage)));
  return 1;
}

// The constructor links the copy too, so it hears of destructions by itself.
HCallback* HImageArrivedCall::clone() const { return new HImageArrivedCall(target_, slot_, image_, page_); }

int HImageArrivedCall::handleMessage(HMessage* message) {
  if (target_ && HNotifyMessage::isDestructionOf(message, target_)) {
    // The slot belongs to the target, so both are cleared together and a later invoke stores
    // nothing.
    target_ = nullptr;
    slot_ = nullptr;
  }
  if (image_ && HNotifyMessage::isDestructionOf(message, image_)) image_ = nullptr;
  if (page_ && HNotifyMessage::isDestructionOf(message, &page_->notifier())) page_ = nullptr;
  return 0;
}
