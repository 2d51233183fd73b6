#pragma once

#include "foundation/notify/HNotifier.h"
#include "window/views/images/HTiledImageItem.h"

class HHtmlLayoutBuilder;

// The "BACKGROUND" picture of a page or a cell, tiled over the box that
// its cell gives it once the picture has arrived.
class HHtmlBackgroundItem : public HTiledImageItem {
 public:
  // With a builder, asks for the picture at the URL.
  HHtmlBackgroundItem(HHtmlLayoutBuilder* builder, const char* url);

  // The load target: the load forgets this item when it goes.
  HNotifier& notifier() { return notifier_; }

 private:
  HNotifier notifier_;
};
