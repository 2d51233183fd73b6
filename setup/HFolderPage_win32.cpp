/*
 * Builds the folder page from a text field, a Browse button and a validator, and handles the two
 * callbacks. The path lives in the install target: the field and the page share the address of its
 * pointer, so a text stored there by either is seen by both. Browse moves the field into that
 * text, may replace it, and moves it back.
 */
#include "setup/HFolderPage.h"

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/notify/HCallback.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"
#include "setup/HInstallTarget.h"
#include "window/core/appDialogs.h"
#include "window/forms/HFormControlCell.h"
#include "window/forms/HFormLabelCell.h"
#include "window/forms/HFormTableLayout.h"
#include "window/forms/layoutAlignment.h"

namespace {
constexpr std::int32_t kFolderColumns = 40;

// The callbacks take a plain function and an untyped pointer, so these two cast the pointer back
// to the page.
int browseOf(void* page) {
  static_cast<HFolderPage*>(page)->browse();
  return 1;
}
int checkFolderOf(void* page) { return static_cast<HFolderPage*>(page)->checkFolder(); }
}  // namespace

HFolderPage::HFolderPage(const char* productName, char** installDirAddress)
    : HForm(nullptr), productName_(productName), installDir_(installDirAddress) {
  HStringBuilder label;
  formatString(label, langText("Select a folder to install %s in:", "Выберите папку, куда устанавливать %s:"),
               productName);
  // The folder must remain the first column, because browse reaches it as field 0.
  HFormField* folder = static_cast<HFormField*>(
      addColumn(label.text(), new HFixedLocator(installDirAddress), new HStringType(0, kFolderColumns, 1)));
  // The button has no value of its own, so its locator is null.
  HFormField* button = static_cast<HFormField*>(
      addColumn(nullptr, new HFixedLocator(nullptr),
                new HButtonType(langText("Browse", "Изменить"), new HMethodCallback(this, browseOf))));
  addValidator(new HMethodCallback(this, checkFolderOf));

  HFormTableLayout* table = new HFormTableLayout;
  table->setCell(0, 0, new HFormLabelCell(folder, kAlignMiddle));
  table->setCell(1, 0, new HFormControlCell(folder));
  table->setCell(1, 1, new HFormControlCell(button));
  layout_ = table;
}

HFolderPage::~HFolderPage() = default;

void HFolderPage::browse() {
  // Saves what was typed first; otherwise the transfer at the end would put the older folder back
  // over it when the choice is cancelled.
  transferField(0, 1, nullptr);
  HFormField* folder = fieldAt(0);
  HString chosen = browseForFolder(folder->binding->name());
  if (chosen.text() && chosen.text()[0]) {
    // The chosen text ends with this function, so the target needs its own heap copy. It must come
    // from strDup, since the owner frees it with delete[].
    char* copy = strDup(chosen.text());
    delete[] * installDir_;
    *installDir_ = copy;
  }
  transferField(0, 0, nullptr);
}

// Tests the stored text, not the field on screen. "C:\Demo" returns 1, while "Demo" or "C:Demo"
// brings up the message and returns 0.
int HFolderPage::checkFolder() {
  if (HInstallTarget::isFullPath(*installDir_)) return 1;
  HStringBuilder caption;
  formatString(caption, langText("%s installion", "Установка %s"), productName_.text());
  messageBox(
      caption.text(),
      langText("Please enter the full path of the folder, such as %s.", "Укажите полный путь к папке, например %s."),
      "C:\\Program Files");
  return 0;
}
