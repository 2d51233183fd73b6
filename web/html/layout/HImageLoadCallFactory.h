#pragma once

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HListener.h"

class HHtmlPageBox;
class HImage;
class HNotifier;

// What a page's image item or background hands to the document that loads
// its picture: when the load ends, a call that puts the picture into the
// item's slot and tells the page. It forgets the slot when the item goes
// and the page when the page goes.
class HImageLoadCallFactory : public HCallFactory, public HListener {
 public:
  // Listens to the target and to the page; either may be null.
  HImageLoadCallFactory(HNotifier* target, HImage** slot, HHtmlPageBox* page);

  // argument: the loaded document or null; a document that is not an image
  // counts as none. The call is the caller's.
  HCallback* makeCall(void* argument) override;
  int handleMessage(HMessage* message) override;

  HImage** slot() const { return slot_; }
  HHtmlPageBox* page() const { return page_; }

 private:
  HNotifier* target_;
  HImage** slot_;
  HHtmlPageBox* page_;
};
