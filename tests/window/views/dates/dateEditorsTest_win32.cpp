/*
 * Tests the date, timestamp and partial date editors by reading their day, month and year fields
 * as windows and by going through their value holders. A holder takes a value by pointer, hands
 * out copies that must be given back to it, and returns null while the fields show an impossible
 * date. Forms reach the editors through the same holders, so a refused date leaves the bound
 * storage as it was. Tests that depend on posted work call deliver() before they look at the
 * outcome.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HTimestampType.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/postedMessageQueue.h"
#include "foundation/time/HDateTime.h"
#include "tests/window/controls/controlHarness.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/controls/HIntegerEditor.h"
#include "window/core/HWindowTypeViews.h"
#include "window/forms/HForm.h"
#include "window/views/dates/HDateField.h"
#include "window/views/dates/HPrecisionDateEditor.h"
#include "window/views/dates/HTimestampEditor.h"
#include "window/views/lists/HPrecisionChoice.h"

namespace {
// Alternates between the two queues for three rounds, because a deferred call may post messages
// and a delivered message may defer further calls.
void deliver() {
  for (int i = 0; i < 3; ++i) {
    HDeferredCalls::instance().runAll();
    deliverPostedMessages();
  }
}

// Reads the text from the windows themselves, in the order day, month, year, so a test sees what a
// user would see.
std::vector<std::string> fieldTexts(const HDateEditor& editor) {
  return {windowText(editor.dayField()->hwnd()), windowText(editor.monthField()->hwnd()),
          windowText(editor.yearField()->hwnd())};
}

// Fills the fields one by one, without going through an HDate, so that impossible dates such as
// 31/2/2004 can be shown.
void showFields(HDateEditor& editor, int day, int month, int year) {
  editor.dayField()->setInt(day);
  editor.monthField()->setInt(month);
  editor.yearField()->setInt(year);
}

std::pair<DWORD, DWORD> selectionOf(HWND field) {
  DWORD start = 0;
  DWORD end = 0;
  // The positions are fetched through the pointers, as the message's return value has just 16 bits
  // for each. Equal positions mean a caret without a selection.
  SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

int countOf(const std::vector<std::string>& events, const std::string& event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}
}  // namespace

TEST(HDateEditor, ShowsTheDateAndTellsAnImpossibleOneApart) {
  HostWindow host("dates");
  HDateField field(&host);
  field.set(HDate(29, 2, 2004));
  EXPECT_EQ(fieldTexts(field), std::vector<std::string>({"29", "2", "2004"}));
  HDate back = field.get();
  EXPECT_EQ(back.day(), 29);
  EXPECT_EQ(back.month(), 2);
  EXPECT_EQ(back.year(), 2004);
  HDateValue* value = field.valueHolder();
  EXPECT_EQ(value->owner(), &field);
  EXPECT_EQ(value->holdsValidValue(), 1);
  // The copy belongs to the caller until freeValueCopy() takes it back, and its type is the one
  // the holder's editor works with, here HDate.
  HDate* copy = static_cast<HDate*>(value->getValueCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->dayNumber(), HDate(29, 2, 2004).dayNumber());
  value->freeValueCopy(copy);

  // 31/02 reads as the date rule's 1 January 1900, but the value interface
  // gives no value for it.
  showFields(field, 31, 2, 2004);
  // get() has no way to report failure and so returns the fallback day, while getValid() returns 0
  // and leaves its argument alone. The day number 7 is there to show that nothing was written.
  EXPECT_EQ(field.get().dayNumber(), HDate::kFallbackDayNumber);
  HDate untouched = HDate::fromDayNumber(7);
  EXPECT_EQ(field.getValid(untouched), 0);
  EXPECT_EQ(untouched.dayNumber(), 7);
  EXPECT_EQ(value->holdsValidValue(), 0);
  EXPECT_EQ(value->getValueCopy(), nullptr);

  // A null block leaves the shown date alone.
  field.set(HDate(1, 5, 1999));
  value->setValue(nullptr);
  EXPECT_EQ(fieldTexts(field), std::vector<std::string>({"1", "5", "1999"}));
  HDate june(3, 6, 2010);
  value->setValue(&june);
  EXPECT_EQ(fieldTexts(field), std::vector<std::string>({"3", "6", "2010"}));
  settleThread();
}

TEST(HDateEditor, KeysInTheFieldsMoveOnAcceptAndReportChanges) {
  HostWindow host("typing");
  // Shown because the test goes on to follow the keyboard focus from field to field.
  ShowWindow(host.hwnd(), SW_SHOW);
  HDateEditor editor(&host);
  EventLog log;
  editor.link(&log);
  deliver();
  // Drops whatever was reported while the editor was set up, so the counts below stem from the
  // typed keys.
  log.events.clear();

  // A fifth digit in the year leaves the first four, the caret after them.
  HWND year = editor.yearField()->hwnd();
  typeChars(year, "20041");
  deliver();
  EXPECT_EQ(windowText(year), "2004");
  EXPECT_EQ(selectionOf(year), std::make_pair(DWORD{4}, DWORD{4}));
  // Five keys give five reports, even though the fifth digit does not stay in the field.
  EXPECT_EQ(countOf(log.events, "notify 5"), 5);

  // '/' in the day goes on to the month, whose text is selected.
  editor.monthField()->setInt(12);
  typeChars(editor.dayField()->hwnd(), "7/");
  deliver();
  EXPECT_EQ(windowText(editor.dayField()->hwnd()), "7");
  EXPECT_EQ(selectionOf(editor.monthField()->hwnd()), std::make_pair(DWORD{0}, DWORD{2}));
  EXPECT_EQ(GetFocus(), editor.monthField()->hwnd());
  typeChars(editor.monthField()->hwnd(), "/");
  deliver();
  EXPECT_EQ(GetFocus(), year);

  // In the year '/' does nothing special, but it is still a change.
  log.events.clear();
  typeChars(year, "/");
  deliver();
  EXPECT_EQ(windowText(year), "2004");
  // Compares the whole log, so one key must give exactly one report and nothing else.
  EXPECT_EQ(log.events, std::vector<std::string>({"notify 5"}));

  // Enter is the editor's accept key.
  log.events.clear();
  typeChars(editor.dayField()->hwnd(), "\r");
  deliver();
  EXPECT_EQ(countOf(log.events, "key 257"), 1);
  // Only a lower limit: the accept key has to be reported exactly once, but the number of change
  // reports beside it is left open.
  EXPECT_GE(countOf(log.events, "notify 5"), 1);
  // The log was declared after the editor and is destroyed before it, so the link has to be cut
  // while both still exist.
  editor.unlink(&log);
  settleThread();
}

TEST(HTimestampEditor, HoldsTheDateAndTheTimeToTheMillisecond) {
  HostWindow host("stamps");
  HTimestampEditor editor(&host);
  // HDateTime takes year, month, day, whereas HDate takes day, month, year.
  editor.setDateTime(HDateTime(2004, 2, 29, 13, 5, 9, 789));
  EXPECT_EQ(fieldTexts(editor), std::vector<std::string>({"29", "2", "2004"}));
  HTime time = editor.getTime();
  // 13:05:09.789 is 47,109 seconds and 789 milliseconds, that is 47,109,789.
  EXPECT_EQ(time.milliseconds(), ((13 * 60 + 5) * 60 + 9) * 1000 + 789);
  HValueHolderBase* value = editor.valueHolder();
  HDateTime* copy = static_cast<HDateTime*>(value->getValueCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->date().dayNumber(), HDate(29, 2, 2004).dayNumber());
  EXPECT_EQ(copy->time().milliseconds(), time.milliseconds());
  value->freeValueCopy(copy);
  HDateTime noon(2001, 7, 4, 12, 0, 0, 0);
  value->setValue(&noon);
  // As with plain dates, null changes nothing: noon on 4 July 2001 must still be there.
  value->setValue(nullptr);
  EXPECT_EQ(editor.getDateTime().time().hour(), 12);
  EXPECT_EQ(editor.getDateTime().date().year(), 2001);
  // February 2001 has no 30th. The time is still good, but a stamp without a date counts as no
  // value at all.
  showFields(editor, 30, 2, 2001);
  EXPECT_EQ(value->getValueCopy(), nullptr);
  EXPECT_EQ(value->holdsValidValue(), 0);
  settleThread();
}

TEST(HDateEditor, AFormRefusesAnImpossibleDateAndKeepsTheOldOne) {
  installWindowTypeViews();
  HostWindow host("form");
  // Declared before the form, so it outlives the columns that point into it.
  struct Values {
    HDate date = HDate(14, 7, 1999);
    HDateTime stamp = HDateTime(2000, 1, 2, 3, 4, 5, 6);
  } values;
  HForm form("Dates");
  form.addColumn("Date", new HFixedLocator(&values.date), new HDateType);
  form.addColumn("Stamp", new HFixedLocator(&values.stamp), new HTimestampType);
  form.show(&host);
  // 0 carries the stored values to the editors; the calls with 1 below carry them back.
  form.transferData(0, nullptr);
  // A form field knows its editor by the value holder, and owner() leads from there to the
  // control. The casts rely on the column order above: the date first, then the timestamp.
  HDateField* field = static_cast<HDateField*>(form.fieldAt(0)->editor->owner());
  HTimestampEditor* stamp = static_cast<HTimestampEditor*>(form.fieldAt(1)->editor->owner());
  EXPECT_EQ(fieldTexts(*field), std::vector<std::string>({"14", "7", "1999"}));
  EXPECT_EQ(fieldTexts(*stamp), std::vector<std::string>({"2", "1", "2000"}));
  EXPECT_EQ(form.validate(), 1);

  showFields(*field, 31, 2, 2004);
  showFields(*stamp, 29, 2, 2001);
  // Neither editor has a value to give, so both stored values stay as they were, and validate()
  // then reports the refusal.
  form.transferData(1, nullptr);
  EXPECT_EQ(values.date.dayNumber(), HDate(14, 7, 1999).dayNumber());
  EXPECT_EQ(values.stamp.date().dayNumber(), HDate(2, 1, 2000).dayNumber());
  EXPECT_EQ(form.validate(), 0);

  // The columns are transferred independently: the good date is stored although the stamp beside
  // it is still impossible.
  showFields(*field, 28, 2, 2004);
  form.transferData(1, nullptr);
  EXPECT_EQ(values.date.dayNumber(), HDate(28, 2, 2004).dayNumber());
  EXPECT_EQ(form.validate(), 0);  // the stamp still shows no date
  showFields(*stamp, 28, 2, 2001);
  form.transferData(1, nullptr);
  EXPECT_EQ(values.stamp.date().dayNumber(), HDate(28, 2, 2001).dayNumber());
  // The edit changed the date alone. 03:04:05.006 from the initial stamp comes back as 11,045,006
  // milliseconds.
  EXPECT_EQ(values.stamp.time().milliseconds(), ((3 * 60 + 4) * 60 + 5) * 1000 + 6);
  EXPECT_EQ(form.validate(), 1);
  form.hideControls();
  settleThread();
}

TEST(HDateEditor, TheDateTypesMakeTheirEditorsAtTheBounds) {
  installWindowTypeViews();
  HostWindow host("types");
  HDateType date;
  HTimestampType timestamp;
  // The type returns a value holder, not the control, so the control and its position are checked
  // through owner().
  HValueHolderBase* dateValue = date.createEditor(&host, 5, 6, 70, 20);
  ASSERT_NE(dateValue, nullptr);
  HDateField* field = dynamic_cast<HDateField*>(dateValue->owner());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->parent(), &host);
  EXPECT_EQ(field->x(), 5);
  EXPECT_EQ(field->y(), 6);
  HValueHolderBase* stampValue = timestamp.createEditorDefault(&host);
  ASSERT_NE(stampValue, nullptr);
  EXPECT_NE(dynamic_cast<HTimestampEditor*>(stampValue->owner()), nullptr);
  delete field;
  // Deleting the owner, not the holder, mirrors the line above. Both editors go while their host
  // window still exists.
  delete stampValue->owner();
  settleThread();
}

TEST(HPrecisionDateEditor, ChoosesThePrecisionBeforeTheDate) {
  HostWindow host("partial");
  HPrecisionDateEditor editor(&host);
  deliver();
  HPrecisionChoice* choice = editor.precisionChoice();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->selected(), 0);
  EXPECT_LT(choice->x(), editor.dayField()->x());

  HPartialDate value;
  // The qualified call assigns the date part; the precision is set separately on the next line.
  value.HDate::assign(HDate(29, 2, 2004));
  value.setPrecision(17);  // only the low four bits count
  editor.valueHolder()->setValue(&value);
  EXPECT_EQ(fieldTexts(editor), std::vector<std::string>({"29", "2", "2004"}));
  // 17 is 16 + 1, so the low four bits leave 1, which is both the selected entry here and the
  // month precision read back below.
  EXPECT_EQ(choice->selected(), 1);
  HPartialDate* copy = static_cast<HPartialDate*>(editor.valueHolder()->getValueCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->precision(), HPartialDate::kMonth);
  EXPECT_EQ(copy->dayNumber(), HDate(29, 2, 2004).dayNumber());
  editor.valueHolder()->freeValueCopy(copy);
  editor.valueHolder()->setValue(nullptr);
  // Null leaves the precision alone too, not just the date.
  EXPECT_EQ(editor.getPartialDate().precision(), HPartialDate::kMonth);

  // April has 30 days, so there is no value to copy, whatever precision is chosen.
  showFields(editor, 31, 4, 2004);
  EXPECT_EQ(editor.valueHolder()->getValueCopy(), nullptr);
  settleThread();
}
