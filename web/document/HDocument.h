#pragma once

#include <memory>

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/HNotifier.h"

class HCallFactory;
class HCallback;
class HCharStream;
class HDocumentLink;
class HDocumentManager;
class HDocumentPartBase;
class HDocumentSource;
class HLayoutItem;
class HPropertyNode;
class HUrl;

// Typed content read from a document source: a plain text, an HTML page or
// an image. Views show it and listen to it. A document carries a tree of
// named properties, makes layouts for display and an in-memory copy of
// itself, and loads the documents it refers to (the images of a page) on
// request, each URL once, keeping them.
class HDocument : public HNotifier {
 public:
  // The document takes the source; the owner, the manager that made the
  // document, is not owned. Both may be null.
  explicit HDocument(HDocumentSource* source = nullptr, HDocumentManager* owner = nullptr);
  // Deletes the property root, the source and every loaded document, then
  // tells the listeners that the document is going.
  ~HDocument() override;

  // The document's text, owned by the document.
  virtual HCharStream* textStream() = 0;
  // The property root, made empty on first use.
  virtual HPropertyNode* properties();
  // True when no linked document is still being loaded.
  virtual bool linkedDocumentsLoaded();
  // The document-type code; 0 in the base.
  virtual int typeCode();
  // A new layout box for display, owned by the caller: in the base the
  // text table of the text stream in the default font.
  virtual HLayoutItem* createLayout();
  // createLayout, then the change call (which is taken) goes once to the
  // deferred calls.
  virtual HLayoutItem* createLayoutWithCall(HCallback* changeCall);
  // A new part tree of the document, owned by the caller; null in the base.
  virtual HDocumentPartBase* partTree();
  // A new document of the same type over an in-memory copy of the content;
  // null without an owner or when the owner makes no document of the type.
  virtual HDocument* load();

  // The source's URL; an empty URL without a source.
  HUrl& url(HUrl& out);
  // Asks for the document that the reference names, resolved against this
  // document's URL. The requester's call is made with that document (or
  // null) at once or when the load has ended; the document takes the
  // requester.
  void openLinked(const char* reference, HCallFactory* requester);
  // The part of this document's part tree cut out as a new document, owned
  // by the caller; null for a part that cannot be.
  HDocument* extractPart(HDocumentPartBase* part);
  // The part at the address in a part tree made for the call, cut out; null
  // without a part tree or a part at the address.
  HDocument* extractAt(const char* address);
  // Called by a link whose load has ended: a loaded document joins the
  // loaded documents (which own it) and the link leaves the pending ones.
  void linkDone(HDocumentLink* link, HDocument* loaded);

  HDocumentSource* source() const { return source_.get(); }
  HDocumentManager* owner() const { return owner_; }
  const HPtrArray<HDocumentLink>& pendingLinks() const { return pendingLinks_; }
  const HPtrArray<HDocument>& loadedDocuments() const { return loadedDocuments_; }

 private:
  std::unique_ptr<HPropertyNode> properties_;
  HPtrArray<HDocumentLink> pendingLinks_;
  HDocumentManager* owner_;
  std::unique_ptr<HDocumentSource> source_;
  HPtrArray<HDocument> loadedDocuments_;
};
