#pragma once

#include <cstdint>

#include "foundation/geometry/HColor.h"
#include "foundation/notify/HNotifier.h"
#include "foundation/text/HString.h"
#include "window/views/images/HImageItem.h"

class HHtmlLayoutBuilder;
class HHtmlTag;

// An IMG of a page: the picture (loaded later, or at once when the page's
// document has it) or, until then and without one, a sunken box with the
// alternative text; an optional frame in the link colour. It may float at
// the side its "ALIGN" names.
class HHtmlImageItem : public HImageItem {
 public:
  // A "BORDER" beyond this is taken as this.
  static constexpr int kMaxBorder = 1000;

  // Reads the tag's attributes and, with a builder, asks for the "SRC"
  // picture.
  HHtmlImageItem(const HHtmlTag& tag, HHtmlLayoutBuilder* builder);
  ~HHtmlImageItem() override;

  void draw(HCanvas& canvas, const HRect& clip) override;
  void setColor(const HColor* background, const HColor* foreground) override;
  void measure(HPaintContext& context, HSize& size) override;

  // The load target: the load forgets this item when it goes.
  HNotifier& notifier() { return notifier_; }
  const HString& alternativeText() const { return alternativeText_; }
  int borderWidth() const { return borderWidth_; }
  int requestedWidth() const { return requestedWidth_; }
  int requestedHeight() const { return requestedHeight_; }
  const HColor& borderColor() const { return borderColor_; }

 private:
  // A requested size of 0 or less takes the picture's own, and a picture
  // of another size is drawn from a scaled copy of the item's own.
  void fitImage();

  HNotifier notifier_;
  HString alternativeText_;
  HColor borderColor_;
  int borderWidth_ = 0;
  int requestedWidth_ = -1;
  int requestedHeight_ = -1;
  // The scaled copy, the one picture the item owns.
  HImage* ownedCopy_ = nullptr;
};
