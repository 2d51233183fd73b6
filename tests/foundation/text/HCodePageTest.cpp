/*
 * Checks the code page list and the conversions built on it: KOI-8R to Windows-1251 and back,
 * Unicode to Windows-1251, and the guess whether a text is in a DOS encoding. Windows-1251 is the
 * common form, so its own table maps each byte to itself. The same KOI-8R table is then exercised
 * through a character reader and through a stream rewritten in place. The Cyrillic literals must
 * compile to one Windows-1251 byte per letter, or the comparisons fail.
 */
#include "foundation/text/HCodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/io/HMemoryStream.h"
#include "foundation/io/HStringReader.h"
#include "foundation/io/HTranslatingStream.h"

TEST(HCodePage, ListAndLookUp) {
  HPtrArray<HCodePage>& list = codePages();
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(findCodePage(list, "Windows 1251"), list.at(0));
  EXPECT_EQ(findCodePage(list, "KOI-8R"), list.at(1));
  // Names are matched with case, so the lower-case spelling finds nothing.
  EXPECT_EQ(findCodePage(list, "koi-8r"), nullptr);
  EXPECT_EQ(findCodePage(list, nullptr), nullptr);
  for (int c = 0; c < 256; ++c) ASSERT_EQ(list.at(0)->table()[c], c);
}

TEST(HCodePage, Koi8TranslatesLettersOnly) {
  const HCodePage* koi8 = findCodePage(codePages(), "KOI-8R");
  ASSERT_NE(koi8, nullptr);
  struct Case {
    unsigned char from, to;
  };
  // KOI-8R keeps small letters below capitals, the reverse of Windows-1251, so 0xE1 goes to 0xC0
  // and 0xC1 to 0xE0. The yo letters 0xA3 and 0xB3 lie outside the letter block, while 0x80 and
  // 0xBF are no letters and stay as they are.
  const Case cases[] = {{0xE1, 0xC0}, {0xC1, 0xE0}, {0xFF, 0xDA}, {0xC0, 0xFE}, {0xA3, 0xB8},
                        {0xB3, 0xA8}, {0x41, 0x41}, {0x00, 0x00}, {0x80, 0x80}, {0xBF, 0xBF}};
  for (const Case& c : cases) EXPECT_EQ(koi8->table()[c.from], c.to) << int(c.from);
}

TEST(HCodePage, ToKoi8IsTheInverseOfTheKoi8Letters) {
  const unsigned char* fromKoi8 = findCodePage(codePages(), "KOI-8R")->table();
  std::string text = "Съешь же ещё этих мягких французских булок, ЁЖ!";
  std::string original = text;
  EXPECT_EQ(toKoi8(text.data()), text.data());
  // Without this check a conversion that changed nothing could pass as far as the text is
  // concerned.
  EXPECT_NE(text, original);
  // The cast to unsigned char matters where char is signed: a letter byte would otherwise be a
  // negative index.
  for (char& ch : text) ch = static_cast<char>(fromKoi8[static_cast<unsigned char>(ch)]);
  EXPECT_EQ(text, original);
  EXPECT_EQ(toKoi8(nullptr), nullptr);
}

TEST(HCodePage, UnicodeToCp1251) {
  struct Case {
    unsigned code;
    unsigned char expected;
  };
  // The main letters sit at a fixed distance of 0x350: 0x410 gives 0xC0 and 0x44F gives 0xFF. The
  // yo letters fall outside that run, and codes without a mapping here become a blank.
  const Case cases[] = {
      {0x41, 0x41},  {0xA0, 0xA0},  {0x410, 0xC0}, {0x42F, 0xDF}, {0x430, 0xE0},
      {0x44F, 0xFF}, {0x401, 0xA8}, {0x451, 0xB8},  // the yo letters
      {0x400, ' '},  {0x404, ' '},  {0x4FF, ' '},  {0x20AC, ' '}, {0xFFFF, ' '},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<unsigned char>(unicodeToCp1251(c.code)), c.expected) << std::hex << c.code;
  // No code that needs a mapping may end a text.
  for (unsigned code = 1; code <= 0xFFFF; ++code) ASSERT_NE(unicodeToCp1251(code), '\0') << std::hex << code;
}

TEST(HCodePage, LooksLikeDosText) {
  std::string plain(40, 'a');
  EXPECT_FALSE(looksLikeDosText(plain.c_str()));
  std::string two = plain;
  two[0] = static_cast<char>(0x80);
  two[1] = static_cast<char>(0xAF);
  EXPECT_FALSE(looksLikeDosText(two.c_str()));  // exactly one in twenty
  // Three of 40 is over the limit of one in twenty, which holds only if 0x80, 0xAF and 0x9F are
  // all counted.
  two[2] = static_cast<char>(0x9F);
  EXPECT_TRUE(looksLikeDosText(two.c_str()));
  std::string windows(3, static_cast<char>(0xE0));  // Windows-1251 letters are above the range
  EXPECT_FALSE(looksLikeDosText(windows.c_str()));
  EXPECT_FALSE(looksLikeDosText(""));
  EXPECT_FALSE(looksLikeDosText(nullptr));
}

TEST(HCodePage, Koi8ReaderTranslatesItsSource) {
  const char koi8[] = {static_cast<char>(0xE1), 'A', static_cast<char>(0xA3), 0};
  HStringReader source(koi8);
  std::unique_ptr<HTranslatingStream> reader(codePageReader(codePages(), 1));
  ASSERT_NE(reader, nullptr);
  reader->setSource(&source);
  EXPECT_EQ(static_cast<unsigned char>(reader->nextChar()), 0xC0);
  EXPECT_EQ(reader->nextChar(), 'A');
  EXPECT_EQ(static_cast<unsigned char>(reader->nextChar()), 0xB8);
  EXPECT_EQ(reader->nextChar(), '\0');
  // The walk stopped at the end of the text, so the first step back returns the last letter again.
  reader->toggleDirection();  // the source's walk, translated the same way
  EXPECT_EQ(static_cast<unsigned char>(reader->nextChar()), 0xB8);
  EXPECT_EQ(reader->direction(), HCharStreamBase::kBackwards);
  // Two pages give the indexes 0 and 1, so 2 is the first one out of range.
  EXPECT_EQ(codePageReader(codePages(), 2), nullptr);
  // The reader does not own its source: the stack reader outlives it here.
}

TEST(HCodePage, TranslateStreamInPlace) {
  // Longer than one block and not a whole number of blocks.
  std::string koi8;
  for (int i = 0; i < 10; ++i) koi8 += "\xF0\xD2\xC9\xD7\xC5\xD4, \xB3\xA3! ";
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += "Привет, Ёё! ";
  HMemoryStream stream(16);
  ASSERT_EQ(stream.write(koi8.data(), static_cast<int>(koi8.size())), static_cast<int>(koi8.size()));
  // The text has 120 bytes, which makes 17 blocks of 7 and a last block of one byte.
  EXPECT_EQ(findCodePage(codePages(), "KOI-8R")->translateStream(stream, 7), 1);
  std::string result(koi8.size(), '\0');
  ASSERT_EQ(stream.readAt(0, result.data(), static_cast<int>(result.size())), static_cast<int>(result.size()));
  EXPECT_EQ(result, expected);
  // One byte replaces one byte, so the size must not change.
  EXPECT_EQ(stream.size(), static_cast<int>(koi8.size()));
}
