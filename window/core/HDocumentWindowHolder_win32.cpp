/*
 * Creates a document window, listens to its notices and deletes itself when the window is
 * destroyed, so a holder must be allocated with new.
 */
#include "window/core/HDocumentWindowHolder.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/core/HMdiDocumentWindow.h"

HDocumentWindowHolder::HDocumentWindowHolder(const char* title, HWindowSizeRecord* size)
    : window_(new HMdiDocumentWindow(title, size)), windowNotifier_(window_) {
  windowNotifier_->link(this);
}

HDocumentWindowHolder::~HDocumentWindowHolder() = default;

int HDocumentWindowHolder::handleMessage(HMessage* message) {
  if (!message || message->type != kNotifyMessageType) return 0;
  HNotifyMessage* notice = static_cast<HNotifyMessage*>(message);
  if (notice->sender != windowNotifier_) return 0;
  switch (notice->code) {
    case kNotifyDestroyed:
      // Cleared first, so destructors run by the delete see no window. After the delete no member
      // may be touched.
      window_ = nullptr;
      delete this;
      return 1;
    case kNotifyResized: onWindowSized(); return 0;
    case kNotifyClosing: onWindowClosing(); return 0;
    default: return 0;
  }
}
