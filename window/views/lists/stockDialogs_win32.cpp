#include "window/forms/stockDialogs.h"

#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/text/heapStrings.h"
#include "window/core/HKeyEvent.h"
#include "window/forms/HForm.h"
#include "window/forms/HFormField.h"
#include "window/forms/HPageDialog.h"
#include "window/views/lists/HDialogSize.h"
#include "window/views/lists/HObjectListType.h"
#include "window/views/tree/HTreeChoiceType.h"

namespace {
constexpr int kInputX = 50;
constexpr int kInputY = 50;
constexpr int kTextX = 10;
constexpr int kTextY = 10;
constexpr int kTextColumns = 60;
constexpr int kTextRows = 20;
// Multi-line and read-only text editor.
constexpr int kReadOnlyTextFlags = 5;
constexpr int kListColumns = 40;
constexpr int kListRows = 10;
// The list type shows and compares the chosen object's pointer word.
constexpr int kBindingWord = 1;

// A list choice ends its dialog as OK does when the list accepts (a double
// click or Enter on a row).
class ListChoicePage : public HPageDialog {
 public:
  ListChoicePage(int x, int y) : HPageDialog(nullptr, nullptr, x, y) {}

  void setField(HFormField* field) { field_ = field; }

  void onInit() override {
    HPageDialog::onInit();
    list_ = field_ && field_->editor ? field_->editor->owner() : nullptr;
    if (list_) list_->link(this);
  }
  void beforeClose() override {
    forgetList();
    HPageDialog::beforeClose();
  }
  int handleMessage(HMessage* message) override {
    if (list_ && message->type == kNotifyMessageType &&
        static_cast<HNotifyMessage*>(message)->code == kNotifyDestroyed &&
        static_cast<HNotifyMessage*>(message)->sender == static_cast<HNotifier*>(list_))
      list_ = nullptr;
    if (list_ && message->type == kKeyEventType) {
      const auto* key = static_cast<HKeyEvent*>(message);
      if (key->key == kKeyAccept && key->sender == static_cast<HNotifier*>(list_)) {
        accept();
        return 1;
      }
    }
    return HPageDialog::handleMessage(message);
  }

 private:
  void forgetList() {
    if (list_) list_->unlink(this);
    list_ = nullptr;
  }

  HFormField* field_ = nullptr;
  HWindow* list_ = nullptr;
};
}  // namespace

char* inputTextDialog(const char* title, const char* initial, int columns, HWindow* owner) {
  char* text = strDup(initial);
  int result;
  {
    HPageDialog dialog(owner, nullptr, kInputX, kInputY);
    dialog.form()->setTitle(title);
    dialog.addFieldAt("", &text, new HStringType(0, columns, 1));
    result = dialog.runModal();
  }
  if (result) return text;
  delete[] text;
  return nullptr;
}

int showTextDialog(const char* title, const char* text, HWindow* owner) {
  // The field is bound to a copy: a dialog's OK moves the control's text
  // back into its variable, which must not be the caller's.
  char* shown = strDup(text);
  HForm form(title);
  form.addColumn("", new HFixedLocator(&shown), new HStringType(kReadOnlyTextFlags, kTextColumns, kTextRows));
  int result = form.runDialog(owner, kTextX, kTextY);
  delete[] shown;
  return result;
}

int listChoiceDialog(const char* title, HTableMapping* mapping, HPtrArray<void>* objects, void** choice,
                     HDialogSize* size, const char* helpTopic) {
  const int x = size ? size->x : HDialogSize::kDefaultX;
  const int y = size ? size->y : HDialogSize::kDefaultY;
  // The field works on a copy so that a cancelled run leaves the caller's
  // variable as it was.
  void* chosen = choice ? *choice : nullptr;
  ListChoicePage dialog(x, y);
  dialog.form()->setTitle(title);
  dialog.form()->setHelpTopic(helpTopic);
  HFormField* field = dialog.addFieldAt("", &chosen,
                                        new HObjectListType(new HMemberBinding(0, kBindingWord), objects, mapping,
                                                            size ? &size->grid : nullptr, kListColumns, kListRows));
  dialog.setField(field);
  const int result = dialog.runModal();
  if (result && choice) *choice = chosen;
  return result;
}

HTreeNode* treeChoiceDialog(const char* title, HTreeSource* source) {
  HTreeNode* chosen = nullptr;
  HForm form(title);
  form.addColumn("", new HFixedLocator(&chosen), new HTreeChoiceType(source, kTextColumns, kTextRows));
  return form.runDialog(nullptr, kTextX, kTextY) ? chosen : nullptr;
}
