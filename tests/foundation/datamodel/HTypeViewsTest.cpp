/*
 * Checks that data types get their editors, controls and layout items from one globally installed
 * views object, and that they return null and count a report when none is installed. One table
 * pairs the two editor calls of a type, with and without a position, with the view both should
 * reach, and it drives the test without views as well as the one with them. The recording views
 * note each request and answer with marker pointers that are only compared. A fixture installs
 * them before a test and removes them afterwards, so the global pointer does not outlive them.
 */
#include "foundation/datamodel/HTypeViews.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTimestampType.h"
#include "foundation/geometry/HRect.h"

namespace {
const HEnumItem kChoices[] = {{'A', "one"}, {'B', "two"}, {'C', nullptr}};

// Every data type of the library, with what each of its view operations asks
// the views for ("" when the type makes nothing without asking).
struct Types {
  HIntegerType integer{0};
  HIdType id;
  HEnumIntegerType choice{kChoices};
  HRealType real;
  HStringType text{0, 30, 1};
  HFlagType flag;
  HLongStringType longText{512};
  HDateType date;
  HTimestampType timestamp;
  HButtonType button{"&Ok", nullptr};
  HProgressType progress{20};
};

// The functions receive the types as an argument because the table is built once, while each test
// has its own Types object.
struct EditorCase {
  const char* type;
  std::function<HValueHolderBase*(Types&, HWindow*)> editor;  // at (1, 2, 3, 4)
  std::function<HValueHolderBase*(Types&, HWindow*)> editorDefault;
  const char* asked;  // the view both ask for
};

// Two rows share a view with another type: "id" goes to integerEditor and "long text" to
// stringEditor. Flag, button and progress are absent because they make no control at a position;
// they have a test of their own.
const EditorCase kEditorCases[] = {
    {"integer", [](Types& t, HWindow* p) { return t.integer.createEditor(p, 1, 2, 3, 4); },
     [](Types& t, HWindow* p) { return t.integer.createEditorDefault(p); }, "integerEditor"},
    {"id", [](Types& t, HWindow* p) { return t.id.createEditor(p, 1, 2, 3, 4); },
     [](Types& t, HWindow* p) { return t.id.createEditorDefault(p); }, "integerEditor"},
    {"choice", [](Types& t, HWindow* p) { return t.choice.createEditor(p, 1, 2, 3, 4); },
     [](Types& t, HWindow* p) { return t.choice.createEditorDefault(p); }, "choiceEditor"},
    {"real", [](Types& t, HWindow* p) { return t.real.createEditor(p, 1, 2, 3, 4); },
     [](Types& t, HWindow* p) { return t.real.createEditorDefault(p); }, "realEditor"},
    {"text", [](Types& t, HWindow* p) { return t.text.createEditor(p, 1, 2, 3, 4); },
     [](Types& t, HWindow* p) { return t.text.createEditorDefault(p); }, "stringEditor"},
    {"long text", [](Types& t, HWindow* p) { return t.longText.createEditor(p, 1, 2, 3, 4); },
     [](Types& t, HWindow* p) { return t.longText.createEditorDefault(p); }, "stringEditor"},
    {"date", [](Types& t, HWindow* p) { return t.date.createEditor(p, 1, 2, 3, 4); },
     [](Types& t, HWindow* p) { return t.date.createEditorDefault(p); }, "dateEditor"},
    {"timestamp", [](Types& t, HWindow* p) { return t.timestamp.createEditor(p, 1, 2, 3, 4); },
     [](Types& t, HWindow* p) { return t.timestamp.createEditorDefault(p); }, "timestampEditor"},
};

// Records what it was asked for and answers with a marker.
class RecordingViews : public HTypeViews {
 public:
  std::string asked;
  // The -1 values match neither the position 1, 2, 3, 4 nor the zero bounds that the tests expect,
  // so bounds that never arrived cannot pass for correct ones.
  HRect bounds{-1, -1, -1, -1};
  const HDataType* type = nullptr;
  int number = 0;
  std::string text;
  // Any distinct non-null address would do. It must never be used as a holder, since it really
  // points at a string.
  HValueHolderBase* marker = reinterpret_cast<HValueHolderBase*>(&asked);

  HValueHolderBase* integerEditor(const HIntegerType& t, HWindow*, const HRect& b) override {
    return note("integerEditor", t, b);
  }
  HValueHolderBase* choiceEditor(const HEnumIntegerType& t, HWindow*, const HRect& b) override {
    return note("choiceEditor", t, b);
  }
  HValueHolderBase* realEditor(const HRealType& t, HWindow*, const HRect& b) override {
    return note("realEditor", t, b);
  }
  HValueHolderBase* stringEditor(const HStringType& t, HWindow*, const HRect& b) override {
    return note("stringEditor", t, b);
  }
  HValueHolderBase* dateEditor(const HDateType& t, HWindow*, const HRect& b) override {
    return note("dateEditor", t, b);
  }
  HValueHolderBase* timestampEditor(const HTimestampType& t, HWindow*, const HRect& b) override {
    return note("timestampEditor", t, b);
  }
  // These three views are given no bounds, so a default rectangle is recorded for them.
  HValueHolderBase* checkBox(const HFlagType& t, HWindow*) override { return note("checkBox", t, HRect()); }
  HValueHolderBase* pushButton(const HButtonType& t, HWindow*) override { return note("pushButton", t, HRect()); }
  HValueHolderBase* progressBar(const HProgressType& t, HWindow*) override { return note("progressBar", t, HRect()); }
  HLayoutItem* numberItem(std::int32_t value, HFont*) override {
    // The number is kept for comparison, and the returned pointer only has to be non-null; nothing
    // may use it as an item.
    asked = "numberItem";
    number = value;
    return reinterpret_cast<HLayoutItem*>(&asked);
  }
  HLayoutItem* textItem(const char* value, HFont*) override {
    asked = "textItem";
    // A std::string cannot be built from a null pointer, so null is recorded as a visible word
    // that also differs from an empty text.
    text = value ? value : "(null)";
    return reinterpret_cast<HLayoutItem*>(&asked);
  }

 private:
  // Only the latest request is kept, so a test that expects no request has to clear `asked` first.
  // The type is kept by address, which lets a test check that the very same object was passed on.
  HValueHolderBase* note(const char* what, const HDataType& t, const HRect& b) {
    asked = what;
    type = &t;
    bounds = b;
    return marker;
  }
};

// Every test gets a fresh fixture. TearDown() runs before the members are destroyed, and also
// after a failed ASSERT, so the views are always removed while they still exist.
class InstalledViews : public ::testing::Test {
 protected:
  void SetUp() override { installTypeViews(&views); }
  void TearDown() override { installTypeViews(nullptr); }
  RecordingViews views;
  Types types;
};
}  // namespace

TEST(TypeViews, WithoutViewsEveryOperationReportsWhatIsMissing) {
  // Set explicitly, so that the result does not depend on which test ran before.
  installTypeViews(nullptr);
  Types types;
  for (const EditorCase& c : kEditorCases) {
    for (int byDefault = 0; byDefault < 2; ++byDefault) {
      // The counter is global and keeps growing across tests, so only the difference is checked:
      // one report for each call.
      int before = missingTypeViewCount();
      HValueHolderBase* made = byDefault ? c.editorDefault(types, nullptr) : c.editor(types, nullptr);
      EXPECT_EQ(made, nullptr) << c.type;
      EXPECT_EQ(missingTypeViewCount(), before + 1) << c.type;
      EXPECT_NE(std::strstr(lastMissingTypeView(), "no views are installed"), nullptr) << lastMissingTypeView();
    }
  }
  int before = missingTypeViewCount();
  EXPECT_EQ(types.flag.createEditorDefault(nullptr), nullptr);
  EXPECT_EQ(types.button.createEditorDefault(nullptr), nullptr);
  EXPECT_EQ(types.progress.createEditorDefault(nullptr), nullptr);
  EXPECT_EQ(missingTypeViewCount(), before + 3);
  // Each report replaces the message, so after three calls it names the last one, the progress
  // bar.
  EXPECT_NE(std::strstr(lastMissingTypeView(), "progress bar"), nullptr) << lastMissingTypeView();

  // Grid cells and layout items report the same way.
  std::int32_t seven = 7;
  before = missingTypeViewCount();
  EXPECT_EQ(types.integer.createCell(&seven), nullptr);
  EXPECT_NE(std::strstr(lastMissingTypeView(), "grid cell"), nullptr) << lastMissingTypeView();
  EXPECT_EQ(types.integer.createLayoutItem(&seven, nullptr), nullptr);
  EXPECT_EQ(missingTypeViewCount(), before + 2);
}

TEST_F(InstalledViews, EditorsComeFromTheViewOfTheirType) {
  for (const EditorCase& c : kEditorCases) {
    // Neighbouring rows can expect the same view, as "integer" and "id" do. Without clearing, the
    // name left by the previous row could hide a call that asked nothing.
    views.asked.clear();
    EXPECT_EQ(c.editor(types, nullptr), views.marker) << c.type;
    EXPECT_EQ(views.asked, c.asked) << c.type;
    EXPECT_EQ(views.bounds.x, 1) << c.type;
    EXPECT_EQ(views.bounds.y, 2) << c.type;
    EXPECT_EQ(views.bounds.cx, 3) << c.type;
    EXPECT_EQ(views.bounds.cy, 4) << c.type;
    // Without a position: the same view at zero bounds.
    views.asked.clear();
    EXPECT_EQ(c.editorDefault(types, nullptr), views.marker) << c.type;
    EXPECT_EQ(views.asked, c.asked) << c.type;
    // The bitwise or of the four numbers is 0 only when each of them is 0.
    EXPECT_EQ(views.bounds.x | views.bounds.y | views.bounds.cx | views.bounds.cy, 0) << c.type;
  }
}

TEST_F(InstalledViews, ControlOnlyAndFlagTypesMakeTheirControlOnlyWithoutAPosition) {
  struct Case {
    const char* type;
    std::function<HValueHolderBase*(Types&)> editor, editorDefault;
    const char* asked;
    const HDataType* expectedType;
  };
  // The expected addresses point into the fixture's own `types`, the object that is also passed to
  // the functions below.
  const Case cases[] = {
      {"flag", [](Types& t) { return t.flag.createEditor(nullptr, 1, 2, 3, 4); },
       [](Types& t) { return t.flag.createEditorDefault(nullptr); }, "checkBox", &types.flag},
      {"button", [](Types& t) { return t.button.createEditor(nullptr, 1, 2, 3, 4); },
       [](Types& t) { return t.button.createEditorDefault(nullptr); }, "pushButton", &types.button},
      {"progress", [](Types& t) { return t.progress.createEditor(nullptr, 1, 2, 3, 4); },
       [](Types& t) { return t.progress.createEditorDefault(nullptr); }, "progressBar", &types.progress},
  };
  for (const Case& c : cases) {
    views.asked.clear();
    // With a position these types return null without asking any view; the empty `asked` tells
    // this apart from a view that was asked and made nothing.
    EXPECT_EQ(c.editor(types), nullptr) << c.type;
    EXPECT_EQ(views.asked, "") << c.type;
    EXPECT_EQ(c.editorDefault(types), views.marker) << c.type;
    EXPECT_EQ(views.asked, c.asked) << c.type;
    EXPECT_EQ(views.type, c.expectedType) << c.type;
  }
}

TEST_F(InstalledViews, LayoutItemsOfNumbersAndTexts) {
  std::int32_t number = -42;
  ASSERT_NE(types.integer.createLayoutItem(&number, nullptr), nullptr);
  EXPECT_EQ(views.asked, "numberItem");
  EXPECT_EQ(views.number, -42);
  // A missing value is shown as the number 0.
  types.integer.createLayoutItem(nullptr, nullptr);
  EXPECT_EQ(views.number, 0);

  struct RealCase {
    double value;
    int shown;
  };
  // Reals are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Values beyond the 32-bit range
  // stop at its limits and NaN gives 0; a plain cast of these would be undefined in C++. The
  // lowest limit is written as a difference because 2147483648 does not fit an int.
  const RealCase reals[] = {{2.9, 2},
                            {-2.9, -2},
                            {0.0, 0},
                            {1e12, 2147483647},
                            {-1e12, -2147483647 - 1},
                            {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const RealCase& c : reals) {
    types.integer.createLayoutItemForReal(c.value, nullptr);
    EXPECT_EQ(views.number, c.shown) << c.value;
  }

  char hello[] = "hello";
  char* block = hello;
  // A text value is passed as the address of the char pointer, not as the pointer itself.
  ASSERT_NE(types.text.createLayoutItem(&block, nullptr), nullptr);
  EXPECT_EQ(views.asked, "textItem");
  EXPECT_EQ(views.text, "hello");
  // A null value reaches the view as a null text, not as an empty one.
  types.text.createLayoutItem(nullptr, nullptr);
  EXPECT_EQ(views.text, "(null)");

  // Types that show no value as a layout item do not ask.
  views.asked.clear();
  double real = 1.5;
  EXPECT_EQ(types.real.createLayoutItem(&real, nullptr), nullptr);
  EXPECT_EQ(types.text.createLayoutItemForReal(1.5, nullptr), nullptr);
  EXPECT_EQ(views.asked, "");
}
