#pragma once

#include <memory>

#include "web/document/HDocument.h"
#include "web/html/HHtmlBodyLexer.h"
#include "web/html/HHtmlTextStream.h"

class HBackgroundProcess;
class HTranslatingStream;

// An HTML page: its title (property NAME), its image references (folder
// SUBDOCS) and links (folder HREFS), the loading of its images, its body
// text and the part tree of its tables, all read from the body lexer.
// Every reading rewinds the lexer; none may run while another reads the
// same document.
class HHtmlDocument : public HDocument {
 public:
  static constexpr int kTypeCode = 0x102;
  // Which products have been made.
  static constexpr int kHrefsMade = 1;
  static constexpr int kSubdocsMade = 2;
  static constexpr int kLinkedRequested = 4;

  // With a code page on the source, every character is read through it.
  HHtmlDocument(HDocumentSource* source, HDocumentManager* owner);
  ~HHtmlDocument() override;

  HCharStream* textStream() override { return &text_; }
  // Made on first use, with the title read into it.
  HPropertyNode* properties() override;
  // Starts loading every image reference once; true when none is pending.
  bool linkedDocumentsLoaded() override;
  int typeCode() override { return kTypeCode; }
  HDocumentPartBase* partTree() override;
  // The page box of the HTML layout builder, which asks for every image
  // itself; the change call is taken and runs whenever an image that
  // arrived later needs a new layout.
  HLayoutItem* createLayout() override;
  HLayoutItem* createLayoutWithCall(HCallback* changeCall) override;

  // Fills the folders that the flags ask for (kHrefsMade, kSubdocsMade) and
  // that are not made yet. With a process, the filling stops as soon as it
  // no longer runs, and what it left unfinished counts as not made.
  void extractLinks(int which, HBackgroundProcess* process);

  HHtmlBodyLexer& bodyLexer() { return lexer_; }
  int flags() const { return flags_; }
  // The layout that requests the images itself says so.
  void setLinkedRequested() { flags_ |= kLinkedRequested; }

 private:
  void readTitle(HPropertyNode* root);

  HHtmlBodyLexer lexer_;
  HHtmlTextStream text_;
  int flags_ = 0;
  bool titleRead_ = false;
  std::unique_ptr<HTranslatingStream> codePageReader_;
};
