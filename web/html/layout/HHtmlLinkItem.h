#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HTripleArray.h"
#include "foundation/geometry/HColor.h"
#include "window/views/scene/HLayoutItem.h"

// The underlines of one link: a segment under each line that the link's
// labels occupy. The labels belong to their paragraphs.
class HHtmlLinkItem : public HLayoutItem {
 public:
  explicit HHtmlLinkItem(const HColor& underlineColor);

  // Computes the segments from where the labels were put.
  void arrange() override;
  void draw(HCanvas& canvas, const HRect& clip) override;
  // A link is shown, not followed.
  HLayoutItem* hitTest(const HPoint& point, int exact) override;

  void addLabel(HLayoutItem* label) { labels_.add(label); }
  const HPtrArray<HLayoutItem>& labels() const { return labels_; }
  // (x1, x2, y) each.
  const HTripleArray& segments() const { return segments_; }
  const HColor& underlineColor() const { return underlineColor_; }

 private:
  HPtrArray<HLayoutItem> labels_;
  HColor underlineColor_;
  HTripleArray segments_;
};
