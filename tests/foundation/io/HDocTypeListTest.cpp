/*
 * Checks the list of document types: its built-in entries, look-ups by code, extension, file name
 * and MIME type, and the filter lists derived from it. Codes are grouped by category, so 0x101 and
 * 0x102 belong to 0x100. The list from docTypes() is shared by the tests, which therefore only
 * read it; a test that adds types builds its own HDocTypeList. Lists from makeFilter() are new
 * objects owned by the caller.
 */
#include "foundation/io/HDocTypeList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/containers/HValueArray.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/HLanguage.h"

namespace {
std::string extensionsOf(const HDocType* type) { return type->extensionList().text(); }

std::unique_ptr<HValueArray> codesOf(std::initializer_list<int> codes) {
  auto array = std::make_unique<HValueArray>(4, 4);
  for (int code : codes) array->addValue(code);
  return array;
}
}  // namespace

TEST(HDocTypeList, BuiltInTypes) {
  HDocTypeList& list = docTypes();
  ASSERT_EQ(list.count(), 5);
  struct Case {
    int code;
    const char* name;
    const char* extensions;
    const char* mime;
  };
  const Case cases[] = {{0x101, "Text files", "txt", "text/plain"},
                        {0x102, "WWW pages", "html;htm", "text/html"},
                        {0x201, "Windows bitmap", "bmp", "image/bmp"},
                        {0x202, "GIF images", "gif", "image/gif"},
                        {0x203, "JPEG images", "jpg;jpeg", "image/jpeg"}};
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    HDocType* type = list.at(i);
    EXPECT_EQ(type->code(), c.code);
    EXPECT_TRUE(type->name().equals(c.name)) << c.code;
    EXPECT_EQ(extensionsOf(type), c.extensions);
    EXPECT_TRUE(type->mime().equals(c.mime)) << c.code;
    EXPECT_EQ(list.findByCode(c.code), type);
  }
  // The description is the MIME type, a colon and the extensions joined by semicolons.
  EXPECT_TRUE(list.findByCode(0x102)->describe().equals("text/html:html;htm"));
  // 0x100 is a category, not a type, so the look-up by code does not find it.
  EXPECT_EQ(list.findByCode(0x100), nullptr);
}

TEST(HDocTypeList, LookUps) {
  HDocTypeList& list = docTypes();
  struct Case {
    const char* extension;
    int code;
  };
  // Extensions are compared with case: "HTM" is not "htm". Empty and unknown ones give 0, the
  // value for no type.
  const Case byExtension[] = {{"htm", 0x102}, {"HTM", 0}, {"jpeg", 0x203}, {"txt", 0x101}, {"", 0}, {"exe", 0}};
  for (const Case& c : byExtension) EXPECT_EQ(list.findByExtension(c.extension), c.code) << c.extension;
  EXPECT_EQ(list.entryByExtension("gif"), list.findByCode(0x202));
  EXPECT_EQ(list.entryByExtension("GIF"), nullptr);
  EXPECT_EQ(list.findByExtension(nullptr), 0);

  EXPECT_EQ(list.findByFileName(HFileName("c:\\pics\\a.jpg")), 0x203);
  // The file name's extension is taken as written.
  EXPECT_EQ(list.findByFileName(HFileName("c:\\pics\\a.JPG")), 0);
  EXPECT_EQ(list.entryByFileName(HFileName("index.html")), list.findByCode(0x102));
  EXPECT_EQ(list.findByFileName(HFileName(nullptr)), 0);

  EXPECT_EQ(list.findByMime("image/gif"), 0x202);
  EXPECT_EQ(list.findByMime("IMAGE/GIF"), 0);
  EXPECT_EQ(list.findByMime(nullptr), 0);
}

TEST(HDocType, ExtensionTexts) {
  // Empty parts between semicolons are dropped and a repeated extension is kept once, so
  // ";;txt;txt" leaves "txt".
  HDocType type(0x150, HString("Notes"), ";;txt;txt", "text/x-notes");
  EXPECT_EQ(extensionsOf(&type), "txt");
  // Despite its name the call adds to what is there: "txt" stays in front, its second mention is
  // ignored, and md and rst follow.
  type.setExtensions("md;txt;;rst");
  EXPECT_EQ(extensionsOf(&type), "txt;md;rst");
  EXPECT_TRUE(type.hasExtension("md"));
  EXPECT_FALSE(type.hasExtension("MD"));

  HPtrArray<char> more(0, 4, 4);
  // The array holds pointers to non-const char, so writable local arrays are used in place of
  // literals.
  char md[] = "md", org[] = "org";
  more.add(md);
  more.add(org);
  type.addExtensions(more);
  EXPECT_EQ(extensionsOf(&type), "txt;md;rst;org");

  std::unique_ptr<HDocType> copy(type.clone());
  EXPECT_EQ(copy->code(), 0x150);
  EXPECT_TRUE(copy->name().equals("Notes"));
  EXPECT_TRUE(copy->mime().equals("text/x-notes"));
  // Changing the original after cloning shows that the copy has an extension list of its own.
  type.setExtensions("extra");
  EXPECT_EQ(extensionsOf(copy.get()), "txt;md;rst;org");

  HDocType none(0x151, HString("None"), nullptr, nullptr);
  EXPECT_EQ(none.extensions().count(), 0);
  EXPECT_EQ(none.mime().text(), nullptr);
  EXPECT_TRUE(none.describe().equals(":"));
}

TEST(HDocTypeList, Categories) {
  const DocumentCategory* documents = documentCategories().find(0x100);
  ASSERT_NE(documents, nullptr);
  EXPECT_TRUE(documents->name.equals("Documents"));
  ASSERT_NE(documentCategories().find(0x200), nullptr);
  EXPECT_TRUE(documentCategories().find(0x200)->name.equals("Images"));
  EXPECT_EQ(documentCategories().find(0x101), nullptr);

  HDocTypeList list;
  // Neither the unknown category 0x300 nor the type code 0x101 adds anything. 0x200 then brings in
  // the three image types.
  list.addCategory(0x300);
  list.addCategory(0x101);
  EXPECT_EQ(list.count(), 0);
  list.addCategory(0x200);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.at(0)->code(), 0x201);
}

TEST(HDocTypeList, NamesFollowTheLanguageWhenBuilt) {
  HLanguage* saved = currentLanguage();
  setCurrentLanguage(findLanguage("RUSSIAN"));
  HDocTypeList list;
  list.addCategory(0x100);
  // Restored before the first assertion, since a failing ASSERT leaves the test at once and would
  // pass Russian on to later tests. The names stay Russian afterwards because they were taken when
  // the types were added.
  setCurrentLanguage(saved);
  ASSERT_EQ(list.count(), 2);
  EXPECT_TRUE(list.at(0)->name().equals("Текстовые файлы"));
  EXPECT_TRUE(list.at(1)->name().equals("Веб страницы"));
}

TEST(HDocTypeList, MakeFilter) {
  HDocTypeList& list = docTypes();
  // One code names a whole category, the other a single type, so both kinds of request are met in
  // one call.
  std::unique_ptr<HValueArray> codes = codesOf({0x100, 0x203});

  std::unique_ptr<HDocTypeList> merged(list.makeFilter(*codes, true));
  ASSERT_EQ(merged->count(), 2);
  EXPECT_EQ(merged->at(0)->code(), 0x100);
  EXPECT_TRUE(merged->at(0)->name().equals("Documents"));
  // Merging makes one entry per category, with the extensions of the requested types joined.
  // Documents gets txt, html and htm; Images gets only those of 0x203, not bmp or gif.
  EXPECT_EQ(extensionsOf(merged->at(0)), "txt;html;htm");
  EXPECT_EQ(merged->at(0)->mime().text(), nullptr);
  EXPECT_EQ(merged->at(1)->code(), 0x200);
  EXPECT_TRUE(merged->at(1)->name().equals("Images"));
  EXPECT_EQ(extensionsOf(merged->at(1)), "jpg;jpeg");

  std::unique_ptr<HDocTypeList> clones(list.makeFilter(*codes, false));
  // Unmerged, 0x100 expands to 0x101 and 0x102, and 0x203 follows, which makes three. They are
  // copies, not the entries of the source list.
  ASSERT_EQ(clones->count(), 3);
  const int expected[] = {0x101, 0x102, 0x203};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(clones->at(i)->code(), expected[i]);
    EXPECT_NE(clones->at(i), list.findByCode(expected[i]));
  }
  EXPECT_TRUE(clones->at(2)->mime().equals("image/jpeg"));

  // Each entry once, in list order, however it is asked for.
  std::unique_ptr<HDocTypeList> repeated(list.makeFilter(*codesOf({0x202, 0x200, 0x202}), false));
  // 0x200 already covers 0x201 to 0x203, so naming 0x202 twice more adds nothing and does not move
  // it to the front.
  ASSERT_EQ(repeated->count(), 3);
  EXPECT_EQ(repeated->at(0)->code(), 0x201);

  // A category the categories list does not know is not merged.
  HDocTypeList custom;
  custom.add(0x301, HString("Sound"), "wav", "audio/wav");
  custom.add(0x302, HString("Music"), "mp3", "audio/mpeg");
  std::unique_ptr<HDocTypeList> unknown(custom.makeFilter(*codesOf({0x300}), true));
  // There is no category entry to supply a name for 0x300, so both types stay separate although
  // merging was asked for.
  ASSERT_EQ(unknown->count(), 2);
  EXPECT_EQ(unknown->at(0)->code(), 0x301);
  EXPECT_EQ(extensionsOf(unknown->at(1)), "mp3");

  std::unique_ptr<HDocTypeList> nothing(list.makeFilter(*codesOf({}), true));
  EXPECT_EQ(nothing->count(), 0);
}
