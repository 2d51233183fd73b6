/*
 * Builds a form of a file name and a button, and carries out the button's action. The constructor
 * adds the two columns in that order, and the other methods rely on it: field 0 is the name and
 * field 1 the button. A chosen name travels through the caller's variable, which browse replaces
 * and then shows in the control.
 */
#include "window/forms/HFileNameRow.h"

#include <memory>

#include "foundation/containers/HValueArray.h"
#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/io/HFileName.h"
#include "foundation/notify/HCallback.h"
#include "foundation/process/HProgram.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"
#include "window/core/appDialogs.h"
#include "window/forms/HFormControlCell.h"
#include "window/forms/HFormLabelCell.h"
#include "window/forms/HFormTableLayout.h"
#include "window/forms/fileDialogFilter.h"
#include "window/forms/layoutAlignment.h"

namespace {
constexpr int kNameColumns = 80;
constexpr int kToObject = 1;
constexpr int kToControl = 0;

const char* programName() {
  HProgram* program = currentProgram();
  // The program and its info may each be absent; the form is then built with a null name.
  return program && program->info() ? program->info()->name() : nullptr;
}

// The callback hands its object over as void*, so it has to be made with an HFileNameRow pointer,
// as the constructor does.
int browseRow(void* row) {
  static_cast<HFileNameRow*>(row)->browse();
  return 1;
}
}  // namespace

HFileNameRow::HFileNameRow(const char* label, char** fileName, const HValueArray& codes, const char* helpTopic)
    : HForm(programName()), fileName_(fileName) {
  for (int i = 0; i < codes.count(); ++i) codes_.push_back(*codes.at(i));
  setHelpTopic(helpTopic);
  addColumn(label, new HFixedLocator(fileName), new HStringType(0, kNameColumns, 1));
  addColumn(nullptr, nullptr, new HButtonType(langText("Browse", "Изменить"), new HMethodCallback(this, browseRow)));
}

void HFileNameRow::buildLayout() {
  // An existing layout is kept, and both fields are needed because the cells below use numbers 0
  // and 1.
  if (layout_ || fieldCount() < 2) return;
  HFormTableLayout* table = new HFormTableLayout;
  table->setCell(0, 0, new HFormLabelCell(fieldAt(0), kAlignMiddle));
  table->setCell(1, 0, new HFormControlCell(fieldAt(0)));
  table->setCell(1, 1, new HFormControlCell(fieldAt(1)));
  // Column 0 holds the name field, so the field takes the extra width and not the button.
  table->setStretchColumn(0);
  layout_ = table;
}

void HFileNameRow::browse() {
  // What the user typed so far is the name to keep if the chooser is left.
  transferField(0, kToObject, nullptr);
  HValueArray codes(static_cast<int>(codes_.size()) + 1, 4);
  for (int code : codes_) codes.addValue(code);
  std::unique_ptr<HFileName> chosen(chooseFile(kFileOpen, codes, nullptr));
  if (chosen) {
    // The variable owns its text, so the old one is freed before it is replaced. The path is
    // copied because the chosen object is deleted when this function ends.
    delete[] * fileName_;
    *fileName_ = strDup(chosen->path());
  }
  // Also runs after a cancel, when it shows the text that was stored at the start.
  transferField(0, kToControl, nullptr);
}
