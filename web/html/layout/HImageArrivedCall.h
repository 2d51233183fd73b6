#pragma once

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HListener.h"

class HDocument;
class HHtmlPageBox;
class HImage;
class HNotifier;

// The end of one image load: the picture goes into the item's slot, and
// the page hears of it from the deferred calls. Each of the target, the
// image document and the page is forgotten when it is destroyed first.
class HImageArrivedCall : public HCallback, public HListener {
 public:
  // target: what owns the slot; any of the four may be null.
  HImageArrivedCall(HNotifier* target, HImage** slot, HDocument* image, HHtmlPageBox* page);

  int invoke() override;
  HCallback* clone() const override;
  int handleMessage(HMessage* message) override;

 private:
  HNotifier* target_;
  HImage** slot_;
  HDocument* image_;
  HHtmlPageBox* page_;
};
