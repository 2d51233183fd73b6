/*
 * Checks the filter text for the Windows file dialog, the list of types behind it and the
 * extension added to a typed name. All three depend on the order of one HDocTypeList: filter index
 * n, counted from 1, stands for entry n - 1. The \"All files\" entry comes first, so index 2 is
 * the first real document type.
 */
#include "window/forms/fileDialogFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/containers/HValueArray.h"
#include "foundation/io/HDocType.h"
#include "foundation/io/HDocTypeList.h"
#include "foundation/io/HFileName.h"

namespace {
// The caller owns the returned list. Codes count up from 0x101 in the order of the entries.
HDocTypeList* listOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
  HDocTypeList* list = new HDocTypeList;
  std::int32_t code = 0x101;
  for (const auto& entry : entries) list->add(code++, HString(entry.first), entry.second, nullptr);
  return list;
}
}  // namespace

TEST(fileDialogFilter, WritesNameAndPatternsThenThePatternsAlone) {
  std::unique_ptr<HDocTypeList> types(listOf({{"All files", "*"}, {"Pages", "htm;html"}, {"Bare", ""}}));
  // Kept as an array because the text contains zeros; sizeof minus 1 keeps them all and drops only
  // the zero the compiler appends.
  const char expected[] =
      "All files (*.*)\0*.*\0"
      "Pages (*.htm;*.html)\0*.htm;*.html\0"
      "Bare ()\0\0"
      "\0";
  EXPECT_EQ(fileDialogFilter(*types), std::string(expected, sizeof expected - 1));
}

TEST(fileDialogFilter, AllFilesComesFirstAndTheFirstDocumentTypeIsPreselected) {
  HValueArray documents(4, 4);
  documents.addValue(HDocType::kDocuments);
  struct Case {
    int mode;
    bool folded;
  };
  const Case cases[] = {{kFileOpen, true}, {kFileSave, false}, {kFileCreate, false}, {kFileOpenToo, false}};
  for (const Case& c : cases) {
    std::unique_ptr<HDocTypeList> types(fileDialogTypes(c.mode, documents));
    // Guards the reads of entries 0 and 1 below.
    ASSERT_GE(types->count(), 2) << c.mode;
    EXPECT_STREQ(types->at(0)->extensions().at(0), "*");
    EXPECT_EQ(fileDialogFilterIndex(*types), 2);
    // Opening folds the category into one entry; saving lists each type.
    if (c.folded) {
      EXPECT_EQ(types->count(), 2) << c.mode;
      EXPECT_EQ(types->at(1)->code(), HDocType::kDocuments);
    } else {
      // A non-zero low byte marks a single type, unlike the folded entry, whose code is the
      // category itself.
      for (int i = 1; i < types->count(); ++i) EXPECT_NE(types->at(i)->code() & 0xFF, 0) << c.mode;
    }
  }
  // Without documents only \"All files\" is left, so the preselected index falls back to 1.
  HValueArray nothing(4, 4);
  std::unique_ptr<HDocTypeList> onlyAll(fileDialogTypes(kFileOpen, nothing));
  EXPECT_EQ(onlyAll->count(), 1);
  EXPECT_EQ(fileDialogFilterIndex(*onlyAll), 1);
}

TEST(fileDialogFilter, NameWithoutExtensionTakesTheSelectedTypesFirst) {
  std::unique_ptr<HDocTypeList> types(listOf({{"All files", "*"}, {"Pages", "htm;html"}, {"Bare", ""}}));
  struct Case {
    const char* chosen;
    int filterIndex;
    const char* expected;
  };
  // Index 2 selects \"htm;html\" and the first extension, htm, is appended. The last case shows
  // that a dot in a folder name does not count as an extension.
  const Case cases[] = {
      {"C:\\out\\report", 2, "C:\\out\\report.htm"},
      {"C:\\out\\report.txt", 2, "C:\\out\\report.txt"},
      {"C:\\out\\report", 1, "C:\\out\\report"},  // All files keeps it as typed
      {"C:\\out\\report", 3, "C:\\out\\report"},  // a type without extensions
      {"C:\\out\\report", 9, "C:\\out\\report"},  // beyond the list
      {"C:\\my.folder\\report", 2, "C:\\my.folder\\report.htm"},
  };
  for (const Case& c : cases) {
    HFileName name(c.chosen);
    applyFilterExtension(name, *types, c.filterIndex);
    EXPECT_STREQ(name.path(), c.expected) << c.chosen << " " << c.filterIndex;
  }
}
