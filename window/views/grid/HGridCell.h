#pragma once

#include <cstdint>

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HRect.h"
#include "foundation/geometry/HSize.h"

class HCanvas;
class HCallback;
class HFont;
class HImage;
class HTextMeasurer;

// Cell kinds.
constexpr std::int32_t kTextCellKind = 1;
constexpr std::int32_t kNumberCellKind = 2;
constexpr std::int32_t kGraphicCellKind = 100;

// Cell flags: alignment in the low byte, sizing bits, border style.
constexpr std::uint32_t kCellAlignRight = 0x1;
constexpr std::uint32_t kCellAlignCentre = 0x2;
constexpr std::uint32_t kCellHorizontalMask = 0xF;
constexpr std::uint32_t kCellAlignBottom = 0x10;
constexpr std::uint32_t kCellVerticalMask = 0xF0;
constexpr std::uint32_t kCellFitsWidth = 0x100;
constexpr std::uint32_t kCellHeightFollows = 0x200;
constexpr std::uint32_t kCellBorderShift = 12;
constexpr std::uint32_t kCellBorderMask = 0xF000;
constexpr std::uint32_t kCellRaised = 0x1000;
constexpr std::uint32_t kCellSunken = 0x2000;
constexpr std::uint32_t kCellRaisedInner = 0x3000;

class HGridCell;

// A cell that takes clicks and writes a value back.
class HValueGridCell;

// One value painted inside a table cell. Cells do not know their table or
// position; a cell owns its texts and inner cells, never images or fonts.
class HGridCell {
 public:
  HGridCell(std::int32_t kind, std::uint32_t flags) : kind_(kind), flags_(flags) {}
  virtual ~HGridCell() = default;
  HGridCell(const HGridCell&) = delete;
  HGridCell& operator=(const HGridCell&) = delete;

  // A new heap copy (delete[]) of the text, or null.
  virtual char* text() const { return nullptr; }
  virtual void paint(HCanvas& canvas, const HSize& size);
  virtual HValueGridCell* clickable() { return nullptr; }
  // Point and rectangle relative to the cell's top-left corner.
  virtual bool wantsEditor(const HPoint& /*point*/, const HRect& /*rect*/) const { return false; }
  virtual void fitWidth(HTextMeasurer& /*measurer*/, const HSize& /*size*/) {}
  // Leaves the size alone when the cell has no preference.
  virtual void measure(HTextMeasurer& /*measurer*/, HSize& /*size*/) {}
  virtual void setFont(HFont* font) { font_ = font; }
  virtual void setColors(const HColor& background, const HColor& text) {
    background_ = background;
    textColor_ = text;
  }

  std::int32_t kind() const { return kind_; }
  std::uint32_t flags() const { return flags_; }
  void setFlags(std::uint32_t flags) { flags_ = flags; }
  bool hasBorder() const { return (flags_ & kCellBorderMask) != 0; }
  // 0 none, 1 raised, 2 sunken, 3 raised inner; above 3 draws none.
  int borderStyle() const { return static_cast<int>((flags_ & kCellBorderMask) >> kCellBorderShift); }
  HFont* font() const { return font_; }
  const HColor& background() const { return background_; }
  const HColor& textColor() const { return textColor_; }

 protected:
  // The background and the border.
  void paintFrame(HCanvas& canvas, const HSize& size);
  // The text placed by the alignment bits, in the text colour.
  void paintText(HCanvas& canvas, const HSize& size, const char* text);
  // The drop-down arrow at the right edge and the inner cell (or this
  // cell's frame without one) in the rest.
  void paintBesideArrow(HCanvas& canvas, const HSize& size, HGridCell* inner);
  // The inner cell's size (none without one), wider by the arrow and at
  // least as high.
  static void measureBesideArrow(HTextMeasurer& measurer, HSize& size, HGridCell* inner);

 private:
  std::int32_t kind_;
  std::uint32_t flags_;
  HColor background_{255, 255, 255};
  HColor textColor_{0, 0, 0};
  HFont* font_ = nullptr;
};

// Where the alignment bits put a text of that extent in a cell of that size.
HPoint cellTextOrigin(std::uint32_t flags, const HSize& cell, const HSize& text);
// The box of an image at the right edge, vertically centred.
HRect rightImageBox(const HSize& cell, const HSize& image);
// True when the point lies in the drop-down arrow of a cell of that rect's
// size.
bool onCellArrow(const HPoint& point, const HRect& rect);

class HTextGridCell : public HGridCell {
 public:
  // A null text is "".
  HTextGridCell(const char* text, std::uint32_t flags);
  ~HTextGridCell() override;

  char* text() const override;
  void paint(HCanvas& canvas, const HSize& size) override;
  // The text extent; 4 more each way with a border.
  void measure(HTextMeasurer& measurer, HSize& size) override;

  const char* value() const { return text_; }

 private:
  char* text_;
};

class HIntegerGridCell : public HGridCell {
 public:
  HIntegerGridCell(std::int32_t value, std::uint32_t flags) : HGridCell(kNumberCellKind, flags), value_(value) {}

  char* text() const override;
  void paint(HCanvas& canvas, const HSize& size) override;

  std::int32_t value() const { return value_; }

 private:
  std::int32_t value_;
};

// A cell with a value interface, so that a click can change its value and
// the grid can copy it back into the object.
class HValueGridCell : public HGridCell, public HValueHolderBase {
 public:
  using HGridCell::HGridCell;
  // The point relative to the cell's top-left corner.
  virtual void click(const HPoint& point, const HRect& rect) = 0;
};

class HYesNoGridCell : public HValueGridCell {
 public:
  explicit HYesNoGridCell(std::int32_t value) : HValueGridCell(kNumberCellKind, 0), value_(value) {}

  char* text() const override;
  void paint(HCanvas& canvas, const HSize& size) override;
  HValueGridCell* clickable() override { return this; }
  void click(const HPoint& point, const HRect& rect) override;

  // Blocks are 32-bit flags.
  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  std::int32_t value() const { return value_; }

 private:
  std::int32_t value_;
};

class HImageGridCell : public HGridCell {
 public:
  // The image is not owned.
  explicit HImageGridCell(const HImage* image) : HGridCell(kGraphicCellKind, 0), image_(image) {}

  void paint(HCanvas& canvas, const HSize& size) override;
  void measure(HTextMeasurer& measurer, HSize& size) override;

 private:
  const HImage* image_;
};

// Another cell with the drop arrow at its right edge; a click on the arrow
// opens the column's editor.
class HDropGridCell : public HGridCell {
 public:
  // Takes over the inner cell, which may be null.
  explicit HDropGridCell(HGridCell* inner) : HGridCell(kGraphicCellKind, 0), inner_(inner) {}
  ~HDropGridCell() override;

  char* text() const override;
  void paint(HCanvas& canvas, const HSize& size) override;
  bool wantsEditor(const HPoint& point, const HRect& rect) const override;
  void measure(HTextMeasurer& measurer, HSize& size) override;
  void setFont(HFont* font) override;
  void setColors(const HColor& background, const HColor& text) override;

  HGridCell* inner() const { return inner_; }

 private:
  HGridCell* inner_;
};

// A labelled button ("label...") that runs its callback on a click.
class HButtonGridCell : public HValueGridCell {
 public:
  // Takes over the callback.
  HButtonGridCell(const char* label, HCallback* callback);
  ~HButtonGridCell() override;

  char* text() const override;
  void paint(HCanvas& canvas, const HSize& size) override;
  HValueGridCell* clickable() override { return this; }
  void click(const HPoint& point, const HRect& rect) override;

  // It holds no value.
  void setValue(const void*) override {}
  void* getValueCopy() override { return nullptr; }
  void freeValueCopy(void*) override {}

 private:
  char* label_;
  HCallback* callback_;
};
