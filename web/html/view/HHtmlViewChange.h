#pragma once

#include <cstdint>

#include "foundation/notify/HMessage.h"

// Posted by an HTML window to its listeners after it scrolled or laid out
// a new content.
class HHtmlViewChange : public HChangeMessage {
 public:
  explicit HHtmlViewChange(HNotifier* window) : HChangeMessage(window) {}
  HMessage* clone() const override { return new HHtmlViewChange(*this); }

  std::int32_t detail = 0;

 protected:
  HHtmlViewChange(const HHtmlViewChange&) = default;
};
