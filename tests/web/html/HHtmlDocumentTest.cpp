/*
 * Checks what an HTML document finds in its page: the title, the images and links, the linked
 * documents and the plain text. Title, images and links are read from a property tree, where NAME
 * holds the title and the folders SUBDOCS and HREFS hold the references. The folders are filled by
 * extractLinks(), whose flags record what has been made so that the work is not repeated. Most
 * tests parse a page from memory; the one on linked documents opens files through a document
 * manager. The last test puts a code page between the source and its readers.
 */
#include "web/html/HHtmlDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/process/HBackgroundProcess.h"
#include "foundation/text/HCodePage.h"
#include "htmlPages.h"
#include "tests/support/TempFolder.h"
#include "tests/web/document/documentTestKit.h"
#include "web/document/HDocumentManager.h"
#include "web/document/HPropertyNode.h"

namespace {
// A property that is missing reads as "", so tests that expect no property at all use find().
std::string value(HPropertyNode* root, const char* path) {
  HString text;
  root->valueText(text, path);
  return text.text() ? text.text() : "";
}

// The names and values of a folder's children, in order: "NAME0=a.gif ...".
std::string folder(HPropertyNode* root, const char* path) {
  std::string out;
  HPtrArray<HNamedObject>* children = root->children(path);
  for (int i = 0; i < children->count(); ++i) {
    std::string name = children->at(i)->name().text();
    // The value is fetched through its full path, such as "SUBDOCS\NAME0", and not from the child
    // at hand, so each entry also checks the lookup by name.
    out += (out.empty() ? "" : " ") + name + "=" + value(root, (std::string(path) + "\\" + name).c_str());
  }
  delete children;
  return out;
}

// A source whose characters pass through a code page that swaps q and z.
class SwappingSource : public HMemorySource {
 public:
  // The code page is a member, so the pointer given to the source stays valid as long as the
  // source itself.
  explicit SwappingSource(const std::string& page)
      : HMemorySource(HUrl("file://p.html"), 4096), codePage_("SWAP", table()) {
    memoryStream().write(page.data(), static_cast<int>(page.size()));
    setCodePage(&codePage_);
  }

 private:
  // Starts with every byte mapped to itself and then exchanges two entries. The array is static
  // because the pointer to it is used after the function returns; filling it again writes the same
  // values.
  static const unsigned char* table() {
    static unsigned char swapped[256];
    for (int i = 0; i < 256; ++i) swapped[i] = static_cast<unsigned char>(i);
    swapped[static_cast<unsigned char>('q')] = 'z';
    swapped[static_cast<unsigned char>('z')] = 'q';
    return swapped;
  }
  HCodePage codePage_;
};
}  // namespace

TEST(HHtmlDocument, TitleBecomesTheNameProperty) {
  struct Case {
    const char* page;
    const char* name;  // null: no NAME
  };
  // Entities and character numbers are decoded, so "&#65;" becomes "A", and a line break inside
  // the title is kept. The first title wins, and one that is never closed leaves no NAME.
  const Case cases[] = {
      {"<html><head><title>Tom &amp; Jerry\n &#65;</title></head><body>x</body>", "Tom & Jerry\n A"},
      {"<title>one</title><title>two</title>", "one"},
      {"<html><body>no title</body>", nullptr},
      {"<title>never closed", nullptr},
  };
  for (const Case& c : cases) {
    HHtmlDocument document(pageSource("file://p.html", c.page), nullptr);
    HPropertyNode* root = document.properties();
    // A second call returns the same tree, so a pointer to the root stays good between calls.
    ASSERT_EQ(document.properties(), root);
    if (c.name) {
      EXPECT_EQ(value(root, "NAME"), c.name) << c.page;
    } else {
      EXPECT_EQ(root->find("NAME"), nullptr) << c.page;
    }
  }
}

TEST(HHtmlDocument, ImagesAndLinksFillTheirFolders) {
  HHtmlDocument document(
      pageSource("file://p.html",
                 "<html><body background=bg.gif><img src=\"a.gif\"><a href=x.html>1</a>"
                 "<script><img src=s.gif></script><img src=a.gif><table><td background=t.jpg>"
                 "<a href=\"x.html\">2</a><a name=anchor>3</a><a href=../y.html>4</a></td></table></body>"),
      nullptr);
  EXPECT_EQ(document.typeCode(), 0x102);
  document.extractLinks(HHtmlDocument::kSubdocsMade | HHtmlDocument::kHrefsMade, nullptr);
  HPropertyNode* root = document.properties();
  // Backgrounds count as images, and so does an image inside a script. The second a.gif is dropped
  // and takes no number, so t.jpg follows as NAME3.
  EXPECT_EQ(folder(root, "SUBDOCS"), "NAME0=bg.gif NAME1=a.gif NAME2=s.gif NAME3=t.jpg");
  // Links are numbered from 1 and keep repeats, so x.html appears twice. An anchor without href is
  // skipped and uses up no number.
  EXPECT_EQ(folder(root, "HREFS"), "NAME1=x.html NAME2=x.html NAME3=../y.html");
  EXPECT_EQ(value(root, "SUBDOCS"), "0");
  EXPECT_EQ(document.flags(), HHtmlDocument::kSubdocsMade | HHtmlDocument::kHrefsMade);
  // Made once: a second call changes nothing.
  HNamedObject* subdocs = root->find("SUBDOCS");
  document.extractLinks(HHtmlDocument::kSubdocsMade, nullptr);
  // The same node as before shows that the folder was not built again.
  EXPECT_EQ(root->find("SUBDOCS"), subdocs);
}

TEST(HHtmlDocument, AStoppedProcessLeavesTheFoldersUnmade) {
  HHtmlDocument document(pageSource("file://p.html", "<body><img src=a.gif><a href=b.html>b</a>"), nullptr);
  // A process that was never started counts as stopped.
  HBackgroundProcess notRunning;
  document.extractLinks(HHtmlDocument::kSubdocsMade | HHtmlDocument::kHrefsMade, &notRunning);
  EXPECT_EQ(document.flags(), 0);
  // The stopped call still leaves an empty folder behind, so the presence of a folder doesn't show
  // that it was filled; the flags do. With the flag unset, the next call without a process fills
  // it.
  EXPECT_NE(document.properties()->find("SUBDOCS"), nullptr);
  EXPECT_EQ(folder(document.properties(), "SUBDOCS"), "");
  document.extractLinks(HHtmlDocument::kSubdocsMade, nullptr);
  EXPECT_EQ(folder(document.properties(), "SUBDOCS"), "NAME0=a.gif");
}

TEST(HHtmlDocument, LinkedDocumentsAreRequestedOnce) {
  TempFolder temp;
  writePage(temp.file("inner.html"), "<title>inner</title>");
  writePage(temp.file("page.html"), "<body><img src=inner.html><img src=missing.gif><img src=inner.html></body>");
  HDocumentManager manager;
  std::unique_ptr<HDocument> document(manager.open(HUrl("file", temp.file("page.html").c_str())));
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(document->typeCode(), 0x102);
  EXPECT_TRUE(document->linkedDocumentsLoaded());
  // Three references name two files and only inner.html exists, so one document is loaded. The
  // missing image leaves no entry and doesn't keep linkedDocumentsLoaded() from returning true.
  ASSERT_EQ(document->loadedDocuments().count(), 1);
  EXPECT_EQ(value(document->loadedDocuments()[0]->properties(), "NAME"), "inner");
  EXPECT_TRUE(document->linkedDocumentsLoaded());
  EXPECT_EQ(document->loadedDocuments().count(), 1);
  // The flag is masked out because other flags may be set along with it.
  EXPECT_EQ(static_cast<HHtmlDocument*>(document.get())->flags() & HHtmlDocument::kLinkedRequested,
            HHtmlDocument::kLinkedRequested);
}

TEST(HHtmlDocument, TextStreamGivesTheBody) {
  // The title, the script and the "z" after the end of the body are left out; tags add no
  // characters, and "&lt;" comes out as one.
  HHtmlDocument document(pageSource("file://p.html", "<title>t</title><body>a<b>b</b><script>s</script>&lt;</body>z"),
                         nullptr);
  EXPECT_EQ(readAll(document.textStream()), "ab<");
  // Readings in any order: each rewinds the lexer.
  EXPECT_EQ(value(document.properties(), "NAME"), "t");
  EXPECT_EQ(readAll(document.textStream()), "ab<");
}

TEST(HHtmlDocument, CodePageTranslatesTitleAndText) {
  // The tag names contain neither q nor z, so the swap changes only the text: "qz" reads as "zq"
  // and "zzq" as "qqz".
  HHtmlDocument document(new SwappingSource("<title>qz</title><body>zzq</body>"), nullptr);
  EXPECT_EQ(value(document.properties(), "NAME"), "zq");
  EXPECT_EQ(readAll(document.textStream()), "qqz");
}
