/*
 * Reads a page's title, image references, links and table parts by running one shared lexer over
 * the page again for each product. Each reading rewinds lexer_ first; the title and part readings
 * also switch on its all-tokens mode and switch it off when done. Flags record what is finished,
 * so a completed folder is not filled again and the images are requested once.
 * linkedDocumentsLoaded() depends on the SUBDOCS folder and has extractLinks() make it if needed.
 */
#include "web/html/HHtmlDocument.h"

#include <string>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/io/HTranslatingStream.h"
#include "foundation/notify/HCallback.h"
#include "foundation/process/HBackgroundProcess.h"
#include "foundation/text/HCodePage.h"
#include "foundation/text/HStringBuilder.h"
#include "web/document/HDocumentSource.h"
#include "web/document/HNullCallFactory.h"
#include "web/document/HPropertyNode.h"
#include "web/html/HDocumentPart.h"
#include "web/html/HHtmlTag.h"
#include "web/html/HHtmlToken.h"
#include "web/html/layout/HHtmlLayoutBuilder.h"

namespace {
constexpr char kSubdocs[] = "SUBDOCS";
constexpr char kHrefs[] = "HREFS";

// A folder node (no value) replacing any of its name under the root.
HPropertyNode* insertFolder(HPropertyNode* root, const char* name) {
  auto* folder = new HPropertyNode(HString(name), HPropertyNode::kInteger, nullptr);
  root->insert(nullptr, folder);
  return folder;
}

void insertText(HNamedObject* folder, const HString& name, const char* text) {
  folder->insertPath(nullptr, new HPropertyNode(name, HPropertyNode::kString, &text));
}

HString numberedName(int n) {
  HStringBuilder builder;
  return formatString(builder, "NAME%d", n).toString();
}
}  // namespace

// text_ reads through lexer_, so lexer_ must stay declared before it. The lexer starts on the raw
// stream and is moved to the code-page reader only if the code page supplies one.
HHtmlDocument::HHtmlDocument(HDocumentSource* source, HDocumentManager* owner)
    : HDocument(source, owner), lexer_(source ? source->textStream() : nullptr), text_(&lexer_) {
  if (source && source->codePage()) {
    codePageReader_.reset(source->codePage()->createReader());
    if (codePageReader_) {
      codePageReader_->setSource(source->textStream());
      lexer_.setSource(codePageReader_.get());
    }
  }
}

// The lexer lets go of the code-page reader before the reader goes.
HHtmlDocument::~HHtmlDocument() { lexer_.setSource(nullptr); }

HPropertyNode* HHtmlDocument::properties() {
  HPropertyNode* root = HDocument::properties();
  if (!titleRead_) {
    // Set whatever readTitle() finds, so a page without a title is not scanned again on each call.
    titleRead_ = true;
    readTitle(root);
  }
  return root;
}

void HHtmlDocument::readTitle(HPropertyNode* root) {
  lexer_.rewind();
  // The title normally stands before BODY, where the body lexer would hide its text.
  lexer_.setAllTokens(true);
  std::string title;
  bool collecting = false;
  HHtmlToken token;
  for (;;) {
    lexer_.nextToken(token);
    if (token.isEnd()) break;
    if (token.isTag("TITLE")) {
      collecting = true;
    } else if (token.isTag("/TITLE")) {
      // Even a title that never began is a title, as the page wrote it.
      const char* text = title.c_str();
      root->insert(nullptr, new HPropertyNode(HString("NAME"), HPropertyNode::kString, &text));
      break;
    } else if (collecting && !token.isTag()) {
      // Entities arrive here decoded, so "AT&amp;T" is collected as "AT&T". Tags inside the title,
      // and "&nbsp;", which the lexer delivers as a tag, add nothing.
      title.push_back(token.character());
    }
  }
  lexer_.setAllTokens(false);
}

void HHtmlDocument::extractLinks(int which, HBackgroundProcess* process) {
  const bool subdocs = (which & kSubdocsMade) && !(flags_ & kSubdocsMade);
  const bool hrefs = (which & kHrefsMade) && !(flags_ & kHrefsMade);
  if (!subdocs && !hrefs) return;
  // Must come before the rewind below: the first call to properties() reads the title with the
  // same lexer and leaves it in the middle of the page.
  HPropertyNode* root = properties();
  HPropertyNode* subdocsFolder = nullptr;
  HPropertyNode* hrefsFolder = nullptr;
  // Remembers only the flags set by this call, so that a stop takes back these and leaves an
  // earlier finished folder marked as made.
  int made = 0;
  if (subdocs) {
    flags_ |= kSubdocsMade;
    made |= kSubdocsMade;
    subdocsFolder = insertFolder(root, kSubdocs);
  }
  if (hrefs) {
    flags_ |= kHrefsMade;
    made |= kHrefsMade;
    hrefsFolder = insertFolder(root, kHrefs);
  }
  std::vector<std::string> images;
  int links = 0;
  lexer_.rewind();
  HHtmlToken token;
  for (;;) {
    if (process && process->state() != HBackgroundProcess::kRunning) {
      // Image references are still only in the local list at this point, while links found so far
      // are already in their folder. A later call begins again with new folders.
      flags_ &= ~made;
      return;
    }
    lexer_.nextToken(token);
    if (token.isEnd()) break;
    if (!token.isTag()) continue;
    if (subdocs) {
      if (const char* image = token.tag()->imageReference()) {
        bool known = false;
        // Each image is listed once, compared by exact text: a.gif, b.gif, a.gif gives NAME0 =
        // a.gif and NAME1 = b.gif. Links are not compared, and their numbers start at NAME1.
        for (const std::string& s : images) known = known || s == image;
        if (!known) images.emplace_back(image);
      }
    }
    if (hrefs && token.isTag("A")) {
      if (const char* href = token.tag()->attribute("HREF")) insertText(hrefsFolder, numberedName(++links), href);
    }
  }
  for (std::size_t i = 0; subdocs && i < images.size(); ++i)
    insertText(subdocsFolder, numberedName(static_cast<int>(i)), images[i].c_str());
}

bool HHtmlDocument::linkedDocumentsLoaded() {
  if (!(flags_ & kLinkedRequested)) {
    // Without a process the extraction cannot be stopped, so the folder is complete when it is
    // read next.
    if (!(flags_ & kSubdocsMade)) extractLinks(kSubdocsMade, nullptr);
    HPtrArray<HNamedObject>* images = properties()->children(kSubdocs);
    for (int i = 0; i < images->count(); ++i) {
      auto* node = dynamic_cast<HPropertyNode*>(images->at(i));
      if (!node) continue;
      HString reference;
      node->valueText(reference, nullptr);
      openLinked(reference.text() ? reference.text() : "", new HNullCallFactory);
    }
    // The list returned by children() belongs to this method and must be deleted here.
    delete images;
    flags_ |= kLinkedRequested;
  }
  return HDocument::linkedDocumentsLoaded();
}

HDocumentPartBase* HHtmlDocument::partTree() {
  auto* root = new HDocumentPart(nullptr);
  lexer_.rewind();
  // The part builder gets the whole token stream, including what the body lexer would otherwise
  // hide.
  lexer_.setAllTokens(true);
  root->build(lexer_);
  lexer_.setAllTokens(false);
  return root;
}

HLayoutItem* HHtmlDocument::createLayout() { return createLayoutWithCall(new HNullCall); }

HLayoutItem* HHtmlDocument::createLayoutWithCall(HCallback* changeCall) {
  HHtmlLayoutBuilder builder(this, changeCall);
  HLayoutItem* page = builder.build();
  // The builder has asked for the images itself; with the flag set, linkedDocumentsLoaded() does
  // not open them a second time.
  setLinkedRequested();
  return page;
}
