/*
 * Builds the call that ends an image load from the remembered target, slot and page, which
 * handleMessage clears once their owners are destroyed.
 */
#include "web/html/layout/HImageLoadCallFactory.h"

#include "foundation/io/HDocType.h"
#include "foundation/notify/HNotifyMessage.h"
#include "web/document/HDocument.h"
#include "web/html/layout/HHtmlPageBox.h"
#include "web/html/layout/HImageArrivedCall.h"

HImageLoadCallFactory::HImageLoadCallFactory(HNotifier* target, HImage** slot, HHtmlPageBox* page)
    : target_(target), slot_(slot), page_(page) {
  if (target_) target_->link(this);
  if (page_) page_->notifier().link(this);
}

HCallback* HImageLoadCallFactory::makeCall(void* argument) {
  HDocument* document = static_cast<HDocument*>(argument);
  // HImageArrivedCall::invoke casts the document to an image document unchecked, so other
  // categories become null here; the page is still told.
  if (document && (document->typeCode() & HDocType::kCategoryMask) != HDocType::kImages) document = nullptr;
  // Without a slot the target is left out too.
  return new HImageArrivedCall(slot_ ? target_ : nullptr, slot_, document, page_);
}

int HImageLoadCallFactory::handleMessage(HMessage* message) {
  if (target_ && HNotifyMessage::isDestructionOf(message, target_)) {
    target_ = nullptr;
    slot_ = nullptr;
  }
  if (page_ && HNotifyMessage::isDestructionOf(message, &page_->notifier())) page_ = nullptr;
  return 0;
}
