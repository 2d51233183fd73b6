#pragma once

#include <cstdint>

#include "window/forms/HLayoutElement.h"

class HBox;
class HCanvas;
class HColor;
class HPaintContext;
class HPoint;
class HSize;

// A painted scene item: lays itself out in a paint context, draws on a
// canvas and answers hit tests. Views and containers own their items and
// delete them through the virtual destructor.
//
// Layout is two-pass: a container lays each child out at (0, 0) with its
// own available size, then moves the children into place.
class HLayoutItem : public HLayoutElement {
 public:
  // Bits of flags. The code that builds an item tree sets them; the boxes
  // read them.
  static constexpr std::uint32_t kHorizontalMask = 0x03;
  static constexpr std::uint32_t kAlignLeft = 0x01;
  static constexpr std::uint32_t kAlignCentre = 0x02;
  static constexpr std::uint32_t kAlignRight = 0x03;
  static constexpr std::uint32_t kVerticalMask = 0x30;
  static constexpr std::uint32_t kAlignTop = 0x10;
  static constexpr std::uint32_t kAlignMiddle = 0x20;
  // 0x00 and 0x30 both mean bottom.
  static constexpr std::uint32_t kAlignBottom = 0x30;
  static constexpr std::uint32_t kFloat = 0x100;

  HLayoutItem() = default;

  // clip is the part being repainted.
  virtual void draw(HCanvas& canvas, const HRect& clip);
  // Takes the position of the context's area; the size is left alone.
  virtual void layout(HPaintContext& context);
  // Run on a container's children after they were laid out.
  virtual void arrange() {}
  // The box a tiling item covers.
  virtual void setArea(const HBox& box);
  // Either colour may be null.
  virtual void setColor(const HColor* background, const HColor* foreground);
  // The item hit, or null. Not exact: the item itself, wherever the point
  // is. Exact: the item when its bounds hold the point (left and top
  // inclusive).
  virtual HLayoutItem* hitTest(const HPoint& point, int exact);

  // (x + width / 2, y + height / 2); sets out and returns it.
  HPoint& center(HPoint& out) const;

  std::uint32_t flags = 0;

 protected:
  // The position alone, without what an override of moveTo also moves.
  void setPosition(int x, int y) { HLayoutElement::moveTo(x, y); }
};

// An item that measures itself: its layout takes the context's position
// and then its measured size, every time.
class HLeafItem : public HLayoutItem {
 public:
  void layout(HPaintContext& context) override;
  // Writes the item's width and height into size.
  virtual void measure(HPaintContext& context, HSize& size) = 0;
};

// An item that holds other items.
class HContainerItem : public HLayoutItem {
 public:
  // For wrappers whose first field is their one content item: sets the
  // position and moves the content by the same offset.
  void moveWithContent(HLayoutItem* content, int x, int y);
};
