/*
 * Builds a tree of page parts from tokens, finds a part by its address and cuts a part out as a
 * new document. build keeps the open parts on a stack and gives each tag to the top one, whose
 * handleTag may open or close parts and so decides who gets the next tag. The positions recorded
 * on the way are what extract later compares with the tokens of a second pass. The children list
 * holds the parts, while tables_ serves only for lookup by number.
 */
#include "web/html/HDocumentPart.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/charClasses.h"
#include "foundation/text/heapStrings.h"
#include "web/document/HMemorySource.h"
#include "web/html/HHtmlDocument.h"
#include "web/html/HHtmlTag.h"
#include "web/html/HHtmlToken.h"
#include "web/html/HTablePart.h"
#include "web/net/HUrl.h"

int HDocumentPart::readNumber(const char*& p) {
  constexpr int kLimit = 1 << 30;
  int n = 0;
  // The test comes before the multiplication, so n cannot overflow: once it exceeds 107374182, a
  // further digit sets it to 1 << 30, where it stays.
  for (; *p >= '0' && *p <= '9'; ++p) n = n > kLimit / 10 ? kLimit : n * 10 + (*p - '0');
  return n;
}

HDocumentPart::HDocumentPart(HDocumentPart* parent) : HWholeDocumentPart(parent) { makeChildren(); }

HDocumentPart::~HDocumentPart() = default;

char* HDocumentPart::name() const { return strDup("Whole Document"); }

void HDocumentPart::open(HDocumentPart* part, Stack& stack) {
  children()->add(part);
  stack.push(part);
}

void HDocumentPart::close(Stack& stack, int n, int position) {
  // The count test keeps the root on the stack, so surplus end tags cannot empty it and build
  // still has a top part to ask.
  for (int i = 0; i < n && stack.count() > 1; ++i) stack.pop()->setLast(position);
}

bool HDocumentPart::handleTable(const HHtmlToken& token, Stack& stack) {
  if (!token.isTag("TABLE")) return false;
  // The size before push_back is the new table's zero-based index in tables_; addresses count from
  // one, so "t1" means index 0.
  auto* table = new HTablePart(this, static_cast<int>(tables_.size()));
  tables_.push_back(table);
  open(table, stack);
  table->setFirst(token.position());
  return true;
}

void HDocumentPart::handleTag(const HHtmlToken& token, Stack& stack) { handleTable(token, stack); }

void HDocumentPart::build(HHtmlTokenStream& tokens) {
  Stack stack(0, 10, 10);
  stack.push(this);
  HHtmlToken token;
  for (;;) {
    tokens.nextToken(token);
    if (token.isEnd()) break;
    if (token.isTag()) stack.top()->handleTag(token, stack);
  }
  first_ = 0;
  // token is now the end token, and the root reaches to where it ends.
  last_ = token.position() + token.length() - 1;
}

HDocumentPartBase* HDocumentPart::findInTables(const char* address) {
  if (!address) return nullptr;
  const char* p = address;
  if (*p == ';') ++p;
  if (*p == '\0') return this;
  if (*p++ != 't') return nullptr;
  while (isSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (negative) ++p;
  int n = readNumber(p);
  if (negative) n = -n;
  if (n < 1 || n > static_cast<int>(tables_.size())) return nullptr;
  // p has moved past the digits, so for an address starting with "t2" the table at index 1 gets
  // whatever follows the 2.
  return tables_[static_cast<std::size_t>(n - 1)]->findByAddress(p);
}

HDocumentPartBase* HDocumentPart::findByAddress(const char* address) { return findInTables(address); }

HHtmlDocument* HDocumentPart::extract(HDocument* document) {
  if (!document || document->typeCode() != HHtmlDocument::kTypeCode) return nullptr;
  auto* html = static_cast<HHtmlDocument*>(document);
  HHtmlBodyLexer& lexer = html->bodyLexer();
  lexer.rewind();
  // The lexer belongs to the document, so this setting is undone after the loop.
  lexer.setAllTokens(true);
  HUrl base;
  html->url(base);
  const bool imagesLoaded = html->loadedDocuments().count() > 0;
  HStringBuilder text;
  std::vector<std::string> references;
  HHtmlToken token;
  for (;;) {
    lexer.nextToken(token);
    if (token.isEnd()) break;
    const int state = lexer.state();
    const bool outside = state == HHtmlBodyLexer::kBeforeBody || state == HHtmlBodyLexer::kAfterBody;
    // Tokens before and after the body and the BODY tag are kept whatever the range, so the part
    // is still framed as a page. Inside the body a token counts by its start position alone.
    if (!outside && !(token.position() >= first_ && token.position() <= last_) && !token.isTag("BODY")) continue;
    token.writeTo(text);
    if (!imagesLoaded || !token.isTag()) continue;
    if (const char* image = token.tag()->imageReference()) {
      HUrl resolved = base;
      resolved.resolve(image);
      HString form;
      resolved.toString(form);
      std::string key(form.text() ? form.text() : "");
      // Resolved addresses are kept once each, so an image shown twice is copied once.
      if (std::find(references.begin(), references.end(), key) == references.end()) references.push_back(key);
    }
  }
  lexer.setAllTokens(false);

  // The block size is at least 1, even when no text was gathered.
  auto* source = new HMemorySource(base, std::max(text.length(), 1));
  // Written before a document is made over the source, so that the document finds the content in
  // place.
  source->memoryStream().write(text.text(), text.length());
  auto* part = new HHtmlDocument(source, html->owner());
  for (const std::string& reference : references) {
    const HPtrArray<HDocument>& loaded = html->loadedDocuments();
    for (int i = 0; i < loaded.count(); ++i) {
      HUrl address;
      HString form;
      loaded[i]->url(address).toString(form);
      if (!form.equals(reference.c_str())) continue;
      // No link was waiting for this copy, hence the null; a failed load leaves the image out.
      if (HDocument* copy = loaded[i]->load()) part->linkDone(nullptr, copy);
      break;
    }
  }
  return part;
}
