/*
 * Connects a text editor to the item drop-down: the editor is the shown control, and focus, size
 * and text requests go to it.
 */
#include "window/views/lists/HComboEditor.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/controls/HStringEditor.h"
#include "window/core/HKeyEvent.h"

namespace {
constexpr std::uint32_t kComboEditorFlags = 128;
}  // namespace

HComboEditor::HComboEditor(HWindow* parent, const char* text, const HPtrArray<char>* items, std::uint32_t flags,
                           const HDropBounds* bounds)
    : HItemDropDown(parent, items, flags, bounds),
      editor_(new HStringEditor(this, kComboEditorFlags, nullptr, 0, 0, 0, 0)) {
  // The editor is installed before the initial text is shown through showItem.
  setShownControl(editor_);
  showItem(text);
}

void HComboEditor::activated() { editor_->setFocus(); }

void HComboEditor::shownSize(HSize& size) const { editor_->getSize(size); }

char* HComboEditor::currentText() { return editor_->getText(); }

int HComboEditor::handleMessage(HMessage* message) {
  // The base class handles every message first, and its result is returned even when a change is
  // posted.
  int result = HItemDropDown::handleMessage(message);
  if (message->type == kKeyEventType) {
    HKeyEvent* key = static_cast<HKeyEvent*>(message);
    // Accept keys from other senders are ignored. The cast makes both sides notifier pointers
    // before they are compared.
    if (key->key == kKeyAccept && key->sender == static_cast<HNotifier*>(editor_)) {
      HNotifyMessage changed(kNotifyChanged, this);
      post(&changed);
    }
  }
  return result;
}
