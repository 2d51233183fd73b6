/*
 * Puts three integer fields with separators in a row and turns their key messages into the
 * behaviour of one date editor. A message goes through the row panel first; a key from one of the
 * three fields may then be passed on as an accept key, correct the year or move the focus, and a
 * change notice follows. Dates are read from the fields at each request, so there is no stored
 * copy to keep in step. Derived editors can append fields of their own with the same helpers.
 */
#include "window/views/dates/HDateEditor.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/controls/HIntegerEditor.h"
#include "window/controls/HLabel.h"
#include "window/controls/dateFields.h"
#include "window/core/HKeyEvent.h"

namespace {
constexpr int kBorder = 2;
constexpr std::uint32_t kFieldStyle = 160;
constexpr std::uint32_t kSeparatorStyle = 2;
constexpr int kRadix = 10;
constexpr int kEnter = 13;
constexpr int kSlash = '/';
constexpr int kYearDigits = 4;
// An index past the end of the row appends.
constexpr int kAtEnd = 10000;
}  // namespace

// Each part is appended to the row, so the order of these calls is the order on the screen.
HDateEditor::HDateEditor(HWindow* parent) : HRowPanel(parent, kBorder) {
  day_ = newField();
  addToRow(day_->valueHolder(), 2);
  addSeparator("/", 1);
  month_ = newField();
  addToRow(month_->valueHolder(), 2);
  addSeparator("/", 1);
  year_ = newField();
  addToRow(year_->valueHolder(), 4);
}

HIntegerEditor* HDateEditor::newField() { return new HIntegerEditor(this, 0, 0, 0, 0, 0, kRadix, kFieldStyle); }

void HDateEditor::addToRow(HValueHolderBase* control, int columns) { addSizedControl(control, columns, kAtEnd); }

void HDateEditor::addSeparator(const char* text, int columns) {
  HLabel* label = new HLabel(this, kSeparatorStyle, text, 0, 0, 0, 0);
  addToRow(label->valueHolder(), columns);
}

void HDateEditor::set(const HDate& date) {
  int day = 0;
  int month = 0;
  int year = 0;
  date.getDayMonthYear(day, month, year);
  day_->setInt(day);
  month_->setInt(month);
  year_->setInt(year);
}

HDate HDateEditor::get() { return HDate(day_->getInt(), month_->getInt(), year_->getInt()); }

int HDateEditor::getValid(HDate& out) {
  return dateFromFields(day_->getInt(), month_->getInt(), year_->getInt(), out) ? 1 : 0;
}

void HDateEditor::moveTo(HIntegerEditor* field) {
  // The range 0 to -1 selects the whole text, so the next digit typed replaces the old number.
  field->select(0, -1);
  field->setFocus();
}

int HDateEditor::handleMessage(HMessage* message) {
  // The panel's result is what the caller gets, whatever the steps below do. They need a message
  // to look at, so null ends here.
  int result = HRowPanel::handleMessage(message);
  if (!message) return result;
  if (message->type == kKeyEventType) {
    HKeyEvent* key = static_cast<HKeyEvent*>(message);
    HNotifier* from = key->sender;
    bool inDay = from == static_cast<HNotifier*>(day_);
    bool inMonth = from == static_cast<HNotifier*>(month_);
    bool inYear = from == static_cast<HNotifier*>(year_);
    // Keys from other senders, such as the time fields a derived editor adds, cause no accept key
    // and no change notice here.
    if (!inDay && !inMonth && !inYear) return result;
    if (key->key == kEnter) {
      // A new event carries the editor as its sender, so a listener need not know which field had
      // the focus.
      HKeyEvent accept(kKeyAccept, key->modifiers, this);
      post(&accept);
    } else if (inYear && key->key >= '0' && key->key <= '9') {
      std::int32_t typed = year_->getInt();
      std::int32_t kept = yearAfterTyping(typed);
      // The year is written back only when yearAfterTyping returns a different number. The caret
      // then goes behind the fourth digit, so typing continues at the end.
      if (kept != typed) {
        year_->setInt(kept);
        year_->select(kYearDigits, kYearDigits);
      }
    } else if (key->key == kSlash && inDay) {
      moveTo(month_);
    } else if (key->key == kSlash && inMonth) {
      moveTo(year_);
    }
    // Enter and '/' come here too, so a listener may be told of a change although the numbers are
    // the same.
    HNotifyMessage changed(kNotifyChanged, this);
    post(&changed);
  } else if (message->type == kNotifyMessageType) {
    HNotifyMessage* notice = static_cast<HNotifyMessage*>(message);
    // The month and year fields get their selection from moveTo; the day field, which no '/' leads
    // to, gets it on activation.
    if (notice->code == kNotifyActivated && notice->sender == static_cast<HNotifier*>(day_)) day_->select(0, -1);
  }
  return result;
}
