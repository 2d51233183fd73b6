// The title, image references and links of real-world-shaped pages beside
// what libxml2's HTML parser finds in the same bytes (natively, where the
// peer is installed).
#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>

#include <cstring>
#include <string>
#include <vector>

#include "htmlPages.h"
#include "web/document/HPropertyNode.h"
#include "web/html/HHtmlDocument.h"

namespace {
// What the parser callbacks collect from one page. inTitle is true from a title start tag until
// the next start or end tag.
struct Found {
  std::string title;
  bool inTitle = false;
  std::vector<std::string> images;
  std::vector<std::string> links;
};

// libxml2 reports HTML names in lower case, so plain comparisons also match tags written as <IMG>
// or <TD>.
void start(void* data, const xmlChar* nameText, const xmlChar** attributes) {
  auto* found = static_cast<Found*>(data);
  const char* name = reinterpret_cast<const char*>(nameText);
  found->inTitle = std::strcmp(name, "title") == 0;
  // The attribute that refers to another file depends on the tag. Other tags leave this null, and
  // the loop below is skipped.
  const char* wanted = std::strcmp(name, "img") == 0                                    ? "src"
                       : std::strcmp(name, "td") == 0 || std::strcmp(name, "body") == 0 ? "background"
                       : std::strcmp(name, "a") == 0                                    ? "href"
                                                                                        : nullptr;
  // The attributes are pairs of name and value ended by a null name, hence the step of two. The
  // whole array is null for a tag without attributes, and a value is null when the attribute has
  // none.
  for (int i = 0; wanted && attributes && attributes[i]; i += 2) {
    if (std::strcmp(reinterpret_cast<const char*>(attributes[i]), wanted) != 0 || !attributes[i + 1]) continue;
    std::string value = reinterpret_cast<const char*>(attributes[i + 1]);
    std::vector<std::string>& list = std::strcmp(name, "a") == 0 ? found->links : found->images;
    bool known = false;
    for (const std::string& s : list) known = known || s == value;
    // Images are listed once in order of first appearance, while links keep their repeats. The
    // SUBDOCS and HREFS folders follow the same two rules, so the lists can be compared directly.
    if (&list == &found->links || !known) list.push_back(value);
    break;
  }
}
void end(void* data, const xmlChar*) { static_cast<Found*>(data)->inTitle = false; }
// The text is not zero-terminated and one title may arrive in several pieces, so each piece is
// appended by its length.
void characters(void* data, const xmlChar* text, int n) {
  auto* found = static_cast<Found*>(data);
  if (found->inTitle) found->title.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
}
// Takes the place of the warning and error handlers so that the parser prints nothing about the
// loose markup.
void quiet(void*, const char*, ...) {}

// Runs libxml2 with callbacks only. The handler starts zeroed, so events without a callback are
// dropped, and the address of the result is passed as the user data that every callback receives.
// libxml2 hands out UTF-8, which changes nothing here because the title and the attribute values
// compared are ASCII.
Found peer(const std::string& page) {
  htmlSAXHandler handler = {};
  handler.startElement = start;
  handler.endElement = end;
  handler.characters = characters;
  handler.warning = quiet;
  handler.error = quiet;
  Found found;
  htmlParserCtxtPtr context = htmlCreatePushParserCtxt(&handler, &found, nullptr, 0, nullptr, XML_CHAR_ENCODING_8859_1);
  htmlCtxtUseOptions(context, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  // The final 1 says that no more input follows, so the parser finishes the page within this call.
  htmlParseChunk(context, page.data(), static_cast<int>(page.size()), 1);
  htmlFreeParserCtxt(context);
  return found;
}

// Reads the values of a folder in stored order. The cast holds only for folders whose children are
// property nodes, and the null path asks each child for its own value. The array belongs to the
// caller; the children stay with the tree.
std::vector<std::string> folderValues(HPropertyNode* root, const char* folder) {
  std::vector<std::string> values;
  HPtrArray<HNamedObject>* children = root->children(folder);
  for (int i = 0; i < children->count(); ++i) {
    HString text;
    static_cast<HPropertyNode*>(children->at(i))->valueText(text, nullptr);
    values.emplace_back(text.text() ? text.text() : "");
  }
  delete children;
  return values;
}

// A page as sites wrote them: upper- and lower-case tags, quoted and bare
// values, tables with backgrounds, repeated images and links, comments,
// scripts and forms.
std::string page(int items) {
  std::string out =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML><HEAD>\n"
      "<TITLE>Bookmarks &amp; links - page 2</TITLE>\n<META NAME=keywords CONTENT=\"links, urls\">\n"
      "<script language=JavaScript>function go(u) { if (u) location = u; }</script>\n</HEAD>\n"
      "<BODY BGCOLOR=#ffffff BACKGROUND=\"img/paper.gif\" onLoad=\"go()\">\n";
  for (int i = 0; i < items; ++i) {
    std::string n = std::to_string(i);
    // The remainders make images repeat while links stay distinct. From five items on there are
    // nine different images: the body background, three row backgrounds and five icons.
    out += "<TABLE WIDTH=\"100%\" BORDER=0><TR><TD BACKGROUND=img/row" + std::to_string(i % 3) +
           ".gif><IMG SRC=\"img/icon" + std::to_string(i % 5) + ".gif\" WIDTH=16 HEIGHT=16 ALT=\"\"></TD>\n" +
           "<td><a href=\"http://www.example.com/site" + n + "/index.html\" target=_blank>Site " + n +
           "</a> &nbsp;<font size=-1>(<a href=/go?id=" + n + ">go</a>)</font></td></TR></TABLE>\n" + "<!-- entry " + n +
           " -->\n<p>Description of site " + n + " &copy; 1999, <b>bold</b> <i>words</i>.\n";
    // Items 0, 7, 14 and so on are followed by a form whose option is left unclosed, so even the
    // shortest page has one.
    if (i % 7 == 0) out += "<form action=/search><input type=text name=q><select name=c><option>All</select></form>\n";
  }
  out += "<a href=\"#top\">Top</a></BODY></HTML>\n";
  return out;
}
}  // namespace

TEST(HHtmlDocument, FindsWhatLibxml2Finds) {
  for (int items : {1, 12, 300}) {
    const std::string text = page(items);
    HHtmlDocument document(pageSource("file://bookmarks.html", text), nullptr);
    // The folders are filled only by this call, so it must come before they are read.
    document.extractLinks(HHtmlDocument::kSubdocsMade | HHtmlDocument::kHrefsMade, nullptr);
    HPropertyNode* root = document.properties();
    Found expected = peer(text);
    HString title;
    root->valueText(title, "NAME");
    EXPECT_EQ(std::string(title.text() ? title.text() : ""), expected.title) << items;
    EXPECT_EQ(folderValues(root, "SUBDOCS"), expected.images) << items;
    EXPECT_EQ(folderValues(root, "HREFS"), expected.links) << items;
    // Two links for each item and one to the top, 25 for 12 items. Without this check two lists
    // that were both empty or cut short would pass as equal.
    EXPECT_EQ(expected.links.size(), static_cast<std::size_t>(2 * items + 1));
  }
}
