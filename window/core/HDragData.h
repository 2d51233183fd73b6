#pragma once

#include <memory>

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/HMessage.h"

class HDragOffer;
class HWindow;

// The announcement of a completed drop, posted to the source window's
// subscribers. It keeps the source's offer alive, and with it whatever the
// offer holds, until the announcement and every copy of it are gone: the
// drag itself ends before the subscribers hear of it.
class HDragData : public HMessage {
 public:
  HDragData(HWindow* from, HWindow* to, std::shared_ptr<HDragOffer> offer);
  HMessage* clone() const override;

  const HDragOffer* offer() const { return offer_.get(); }

  HWindow* source;
  HWindow* target;
  // The dragged objects, as the offer listed them; not owned.
  HPtrArray<void> objects{0, 10, 10};

 private:
  std::shared_ptr<HDragOffer> offer_;
};
