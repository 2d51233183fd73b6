#pragma once

#include <cstdint>

class HButtonType;
class HDataType;
class HDateType;
class HEnumIntegerType;
class HFlagType;
class HFont;
class HGridCell;
class HIntegerType;
class HLayoutItem;
class HProgressType;
class HRealType;
class HRect;
class HStringType;
class HTimestampType;
class HValueHolderBase;
class HWindow;

// What shows the values of the data types: editor controls, grid cells and
// layout items. Their classes live in the window framework, which installs
// its own views at start-up; the data types reach them only through here, so
// a program without the framework links and runs its other operations.
//
// Every operation of this base reports that it is missing (see
// missingTypeViewCount) and makes nothing: a program that asks for a view no
// installed set provides gets a null result and a report on stderr, never a
// call through an empty slot.
class HTypeViews {
 public:
  HTypeViews() = default;
  HTypeViews(const HTypeViews&) = delete;
  HTypeViews& operator=(const HTypeViews&) = delete;
  virtual ~HTypeViews();

  // Editors: the new control's value interface, the control a child of the
  // parent at the bounds.
  virtual HValueHolderBase* integerEditor(const HIntegerType& type, HWindow* parent, const HRect& bounds);
  virtual HValueHolderBase* choiceEditor(const HEnumIntegerType& type, HWindow* parent, const HRect& bounds);
  virtual HValueHolderBase* realEditor(const HRealType& type, HWindow* parent, const HRect& bounds);
  virtual HValueHolderBase* stringEditor(const HStringType& type, HWindow* parent, const HRect& bounds);
  virtual HValueHolderBase* dateEditor(const HDateType& type, HWindow* parent, const HRect& bounds);
  virtual HValueHolderBase* timestampEditor(const HTimestampType& type, HWindow* parent, const HRect& bounds);
  virtual HValueHolderBase* checkBox(const HFlagType& type, HWindow* parent);
  virtual HValueHolderBase* pushButton(const HButtonType& type, HWindow* parent);
  virtual HValueHolderBase* progressBar(const HProgressType& type, HWindow* parent);

  // The grid cell of a value of any type.
  virtual HGridCell* cell(const HDataType& type, const void* block);

  // Layout items that show a value as text; a null font is the default one.
  virtual HLayoutItem* numberItem(std::int32_t value, HFont* font);
  virtual HLayoutItem* textItem(const char* text, HFont* font);
  // A text on a filled background, as a folder shows its name before it in
  // a tree; the text is copied.
  virtual HLayoutItem* framedTextItem(const char* text);

 protected:
  // Counts the view as missing and writes the report to stderr.
  static void reportMissing(const char* what, const HDataType* type);
};

// The installed views, else the reporting base.
HTypeViews& typeViews();
// Not owned; null goes back to the reporting base.
void installTypeViews(HTypeViews* views);

// How many views were asked for and missing in this process, and the report
// of the last one ("" before any).
int missingTypeViewCount();
const char* lastMissingTypeView();
