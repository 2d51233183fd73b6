/*
 * Checks the document sources, which offer the same content as a text stream and as a byte stream.
 * The file source is tested with real files in a temporary folder, the factory with paths that
 * exist or not, and the memory source by writing into its stream and reading back through both
 * views. readAll collects the text side and readBytes the byte side, so that a conversion made for
 * text cannot go unnoticed in the bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "foundation/io/HFileName.h"
#include "foundation/io/HStream.h"
#include "tests/support/TempFolder.h"
#include "tests/web/document/documentTestKit.h"
#include "web/document/HFileDocumentSource.h"
#include "web/document/HFileSourceFactory.h"
#include "web/document/HMemorySource.h"
#include "web/net/HUrl.h"

namespace {
// Binary mode keeps "\r\n" as written on every platform. The stream closes on return, so the file
// is complete when a source opens it.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string readBytes(HStream* stream) {
  std::string bytes;
  // The odd, small size makes longer contents arrive in several reads, which also tests that the
  // stream continues where it stopped.
  char buffer[7];
  stream->seek(HStream::kFromStart, 0);
  for (int n; (n = stream->read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}
}  // namespace

TEST(HFileDocumentSource, TextExpandsTabsAndDropsReturnsWhileBytesStayAsTheyAre) {
  TempFolder folder;
  const std::string path = folder.file("page.txt");
  const std::string bytes = "a\tb\r\nline two\r\n";
  writeFile(path, bytes);

  HFileDocumentSource source{HFileName(path.c_str())};
  // A tab becomes eight spaces wherever it stands, not a jump to the next tab stop, which would
  // give seven after "a".
  EXPECT_EQ(readAll(source.textStream()), "a        b\nline two\n");
  EXPECT_EQ(source.textStream(), source.textStream());
  ASSERT_NE(source.dataStream(), nullptr);
  EXPECT_EQ(source.dataStream()->size(), static_cast<int>(bytes.size()));
  EXPECT_EQ(readBytes(source.dataStream()), bytes);
  const HDateTime written = HFileName(path.c_str()).fileTime();
  EXPECT_EQ(HDateTime::compare(&source.modified(), &written), 0);
}

TEST(HFileDocumentSource, UrlKeepsThePathAsItIs) {
  HFileDocumentSource source{HFileName("C:\\pages\\Index.HTM")};
  HUrl url;
  source.url(url);
  EXPECT_STREQ(url.scheme().text(), "file");
  EXPECT_STREQ(url.rest().text(), "C:\\pages\\Index.HTM");
}

TEST(HFileSourceFactory, OpensExistingFilesWithTheirExtensionsType) {
  TempFolder folder;
  writeFile(folder.file("PAGE.HTM"), "<p>");
  writeFile(folder.file("data.dat"), "x");
  HFileSourceFactory factory;
  EXPECT_STREQ(factory.schemeName().text(), "file");

  struct Case {
    std::string path;
    bool opens;
    int code;
  };
  const Case cases[] = {
      {folder.file("PAGE.HTM"), true, 0x102},
      {folder.file("data.dat"), true, 0},
      {folder.file("missing.txt"), false, -5},
  };
  for (const Case& c : cases) {
    // Starts at the value expected for the missing file, so that row shows a failed open leaving
    // the code alone. An unknown extension still opens, with code 0.
    int code = -5;
    std::unique_ptr<HDocumentSource> source(factory.open(c.path.c_str(), code));
    EXPECT_EQ(source != nullptr, c.opens) << c.path;
    EXPECT_EQ(code, c.code) << c.path;
  }
}

TEST(HMemorySource, HoldsWhatIsWrittenIntoIt) {
  HMemorySource empty(HUrl("http://host/a.htm"), 16);
  EXPECT_EQ(readAll(empty.textStream()), "");
  EXPECT_EQ(empty.dataStream()->size(), 0);

  // The 28 bytes of text far exceed the 4 given to the constructor, so the content has to grow
  // past its first piece.
  HMemorySource source(HUrl("http://host/a.htm"), 4);
  const std::string text = "<p>across several blocks</p>";
  ASSERT_EQ(source.memoryStream().write(text.data(), static_cast<int>(text.size())), static_cast<int>(text.size()));
  EXPECT_EQ(readAll(source.textStream()), text);
  EXPECT_EQ(source.textStream()->length(), static_cast<int>(text.size()));
  EXPECT_EQ(readBytes(source.dataStream()), text);
  HString name;
  EXPECT_STREQ(source.memoryStream().name(name).text(), "http://host/a.htm");
  HUrl url;
  EXPECT_TRUE(source.url(url).equals(HUrl("http", "host/a.htm")));
}
