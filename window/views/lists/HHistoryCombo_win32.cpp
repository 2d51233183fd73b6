#include "window/views/lists/HHistoryCombo.h"

#include "window/views/lists/HHistoryList.h"

namespace {
// A plain border, and the popup's border 1.
constexpr std::uint32_t kHistoryComboFlags = 18;
}  // namespace

HHistoryCombo::HHistoryCombo(HWindow* parent, HHistoryList* history)
    : HComboEditor(parent, history->entries.at(0), &history->entries, kHistoryComboFlags, &history->bounds),
      history_(history) {}

char* HHistoryCombo::currentText() {
  char* text = HComboEditor::currentText();
  // An empty field is no text to remember.
  if (text && *text) history_->record(text);
  return text;
}
