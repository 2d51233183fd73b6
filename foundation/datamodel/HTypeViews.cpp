/*
 * Routes requests for editors, cells and layout items to the installed views, or to a static base
 * object when none are installed. A derived set overrides what it can make; an operation it leaves
 * alone lands in the base version here, which reports the gap and returns null. The installed
 * pointer and the counter are atomic, but the text of the last report is a plain buffer.
 */
#include "foundation/datamodel/HTypeViews.h"

#include <atomic>
#include <cstdio>

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTimestampType.h"
#include "foundation/text/HString.h"

namespace {
// A plain instance of the base, so that typeViews can return a reference even when nothing is
// installed.
HTypeViews reportingViews;
std::atomic<HTypeViews*> installed{nullptr};
std::atomic<int> missingCount{0};
// Views are asked for on the user-interface thread only.
char lastReport[160] = "";
}  // namespace

HTypeViews::~HTypeViews() = default;

// Composes the report, keeps it in lastReport, prints it and counts it. A grid cell asked of
// HTimestampType before any installation gives "no grid cell (type Timestamp): no views are
// installed".
void HTypeViews::reportMissing(const char* what, const HDataType* type) {
  HString name;
  if (type) type->typeName(name);
  // A call can get here with views installed, when their class does not override the operation;
  // the text tells the two cases apart.
  const char* cause = installed.load() ? "the installed views have none" : "no views are installed";
  // A null type leaves the name unset and a type may give an empty one; both take the shorter
  // form.
  if (name.text() && *name.text()) {
    // snprintf cuts a long report to the buffer size and still terminates it.
    std::snprintf(lastReport, sizeof lastReport, "no %s (type %s): %s", what, name.text(), cause);
  } else {
    std::snprintf(lastReport, sizeof lastReport, "no %s: %s", what, cause);
  }
  std::fprintf(stderr, "%s\n", lastReport);
  missingCount.fetch_add(1);
}

HValueHolderBase* HTypeViews::integerEditor(const HIntegerType& type, HWindow*, const HRect&) {
  // Passing the type as an HDataType pointer needs its full class definition, hence the includes
  // of the concrete type headers.
  reportMissing("integer editor", &type);
  return nullptr;
}

HValueHolderBase* HTypeViews::choiceEditor(const HEnumIntegerType& type, HWindow*, const HRect&) {
  reportMissing("choice editor", &type);
  return nullptr;
}

HValueHolderBase* HTypeViews::realEditor(const HRealType& type, HWindow*, const HRect&) {
  reportMissing("real-number editor", &type);
  return nullptr;
}

HValueHolderBase* HTypeViews::stringEditor(const HStringType& type, HWindow*, const HRect&) {
  reportMissing("text editor", &type);
  return nullptr;
}

HValueHolderBase* HTypeViews::dateEditor(const HDateType& type, HWindow*, const HRect&) {
  reportMissing("date editor", &type);
  return nullptr;
}

HValueHolderBase* HTypeViews::timestampEditor(const HTimestampType& type, HWindow*, const HRect&) {
  reportMissing("timestamp editor", &type);
  return nullptr;
}

HValueHolderBase* HTypeViews::checkBox(const HFlagType& type, HWindow*) {
  reportMissing("check box", &type);
  return nullptr;
}

HValueHolderBase* HTypeViews::pushButton(const HButtonType& type, HWindow*) {
  reportMissing("push button", &type);
  return nullptr;
}

HValueHolderBase* HTypeViews::progressBar(const HProgressType& type, HWindow*) {
  reportMissing("progress bar", &type);
  return nullptr;
}

HGridCell* HTypeViews::cell(const HDataType& type, const void*) {
  reportMissing("grid cell", &type);
  return nullptr;
}

HLayoutItem* HTypeViews::numberItem(std::int32_t, HFont*) {
  // Layout items are asked for by value, not by data type, so there is no type to name.
  reportMissing("number layout item", nullptr);
  return nullptr;
}

HLayoutItem* HTypeViews::textItem(const char*, HFont*) {
  reportMissing("text layout item", nullptr);
  return nullptr;
}

HLayoutItem* HTypeViews::framedTextItem(const char*) {
  reportMissing("framed text item", nullptr);
  return nullptr;
}

HTypeViews& typeViews() {
  HTypeViews* views = installed.load();
  return views ? *views : reportingViews;
}

// Only the pointer is stored: the views must stay alive until another set or null is installed.
void installTypeViews(HTypeViews* views) { installed.store(views); }

int missingTypeViewCount() { return missingCount.load(); }

// Points at the shared buffer, which the next report overwrites; copy the text to keep it.
const char* lastMissingTypeView() { return lastReport; }
