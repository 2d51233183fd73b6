#pragma once

#include "foundation/datamodel/HTypeViews.h"

// The controls and layout items of the window framework as the data types'
// views. The choice list comes with its own control; until then the data
// types report it missing. Start-up installs them from the core; the body,
// which makes the controls, grid cells and scene items, lives in
// window/views/HWindowTypeViews_win32.cpp.
class HWindowTypeViews : public HTypeViews {
 public:
  // Integer editor, radix 10, right-aligned on top of the type's flags.
  HValueHolderBase* integerEditor(const HIntegerType& type, HWindow* parent, const HRect& bounds) override;
  // Right-aligned, shown with no decimals until a value is set.
  HValueHolderBase* realEditor(const HRealType& type, HWindow* parent, const HRect& bounds) override;
  // The type's flags are the editor's style; no initial text.
  HValueHolderBase* stringEditor(const HStringType& type, HWindow* parent, const HRect& bounds) override;
  // Day, month and year fields, moved to the bounds.
  HValueHolderBase* dateEditor(const HDateType& type, HWindow* parent, const HRect& bounds) override;
  // The date fields and the time of day, moved to the bounds.
  HValueHolderBase* timestampEditor(const HTimestampType& type, HWindow* parent, const HRect& bounds) override;
  // A check box that sizes itself.
  HValueHolderBase* checkBox(const HFlagType& type, HWindow* parent) override;
  // A button with the type's caption whose action is a copy of its call.
  HValueHolderBase* pushButton(const HButtonType& type, HWindow* parent) override;
  // A bar with the sunken border; its value is the filled fraction.
  HValueHolderBase* progressBar(const HProgressType& type, HWindow* parent) override;

  // The grid cells of the window framework's grids.
  HGridCell* cell(const HDataType& type, const void* block) override;

  HLayoutItem* numberItem(std::int32_t value, HFont* font) override;
  HLayoutItem* textItem(const char* text, HFont* font) override;
  HLayoutItem* framedTextItem(const char* text) override;
};

// Installs the framework's views for the data types; the framework's start
// does it before any window exists. Idempotent.
void installWindowTypeViews();
