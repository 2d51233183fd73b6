/*
 * Checks the fixed language list, the sort and lower-case tables of each language, the comparison
 * built on them, and the choice between two texts by the current language. The current language is
 * shared by the whole program, so tests that set it use a fixture that clears it again. Cyrillic
 * literals must be single Windows-1251 bytes, as the expected keys are byte values.
 */
#include "foundation/text/HLanguage.h"

#include <gtest/gtest.h>

#include "foundation/text/langText.h"

namespace {
// Restores "no current language" whatever a test selected.
struct CurrentLanguageTest : ::testing::Test {
  // Runs after a failed assertion too, so a selected language does not leak into the next test.
  void TearDown() override { setCurrentLanguage(nullptr); }
};
}  // namespace

TEST(HLanguage, FixedListFoundByExactName) {
  HPtrArray<HLanguage>& list = languageList();
  ASSERT_EQ(list.count(), 2);
  EXPECT_STREQ(list.at(0)->name(), "ENGLISH");
  EXPECT_STREQ(list.at(1)->name(), "RUSSIAN");
  EXPECT_EQ(findLanguage("RUSSIAN"), list.at(1));
  EXPECT_EQ(findLanguage("english"), nullptr);
  EXPECT_EQ(findLanguage(nullptr), nullptr);
  EXPECT_EQ(&languageList(), &list);
}

TEST(HLanguage, CollationTables) {
  const HLanguage* english = findLanguage("ENGLISH");
  const HLanguage* russian = findLanguage("RUSSIAN");
  struct Case {
    const HLanguage* language;
    char ch;
    unsigned char key, lower;
  };
  // Each language folds its own letters: English leaves the byte 0xFF alone, and Russian leaves
  // the Latin 'a' alone. The yo letters keep separate keys, 0xA8 and 0xB8, and are not lowered.
  const Case cases[] = {
      {english, 'a', 'A', 'a'},   {english, 'Z', 'Z', 'z'},   {english, '1', '1', '1'},   {english, 'я', 0xFF, 0xFF},
      {russian, 'я', 0xDF, 0xFF}, {russian, 'Я', 0xDF, 0xFF}, {russian, 'А', 0xC0, 0xE0}, {russian, 'a', 'a', 'a'},
      {russian, 'Ё', 0xA8, 0xA8}, {russian, 'ё', 0xB8, 0xB8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.language->sortKey(c.ch), c.key) << c.language->name() << " " << int(c.ch);
    EXPECT_EQ(c.language->toLower(c.ch), c.lower) << c.language->name() << " " << int(c.ch);
  }
}

TEST(HLanguage, Compare) {
  const HLanguage* english = findLanguage("ENGLISH");
  const HLanguage* russian = findLanguage("RUSSIAN");
  struct Case {
    const HLanguage* language;
    const char *a, *b;
    int expected;
  };
  // Results follow the sort keys. In Russian "Banana" precedes "apple" because Latin case is not
  // folded and 'B' is below 'a'. The two spellings of the birch word differ at the yo letter, 0xB8
  // against 0xA8, hence 1. A null text compares equal to an empty one.
  const Case cases[] = {
      {english, "abc", "ABD", -1},      {english, "ab", "abc", -1},
      {english, "abc", "ab", 1},        {english, "", "", 0},
      {english, "ABC", "abc", 0},       {english, "apple", "Banana", -1},
      {english, nullptr, "", 0},        {russian, "Banana", "apple", -1},
      {russian, "Привет", "пРИВЕТ", 0}, {russian, "берёза", "БЕРЁЗА", 1},
      {russian, "Яблоко", "арбуз", 1},  {english, "Яблоко", "арбуз", -1},
      {russian, "zebra", "ананас", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.language->compare(c.a, c.b), c.expected)
        << c.language->name() << " " << (c.a ? c.a : "null") << " / " << c.b;
}

TEST_F(CurrentLanguageTest, LangTextChoosesByCurrentLanguage) {
  EXPECT_EQ(currentLanguage(), nullptr);
  EXPECT_STREQ(langText("Cancel", "Отмена"), "Cancel");
  EXPECT_EQ(langText(nullptr, "Отмена"), nullptr);  // no language: the first text, even null

  setCurrentLanguage(findLanguage("RUSSIAN"));
  EXPECT_STREQ(langText("Cancel", "Отмена"), "Отмена");
  // A missing Russian text falls back to the first one.
  EXPECT_STREQ(langText("Cancel", nullptr), "Cancel");

  setCurrentLanguage(findLanguage("ENGLISH"));
  EXPECT_STREQ(langText("Cancel", "Отмена"), "Cancel");
}
