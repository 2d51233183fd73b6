/*
 * Supplies the default behaviour of a document and tracks the documents it refers to. A linked URL
 * passes through two lists: openLinked puts a link in pendingLinks_ and hands the request to the
 * manager, and linkDone takes the link out and keeps what was loaded in loadedDocuments_. Copying
 * and part extraction build new documents and leave both lists alone.
 */
#include "web/document/HDocument.h"

#include "foundation/io/HFileStream.h"
#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HGuardedCallFactory.h"
#include "foundation/process/HCopyProcess.h"
#include "web/document/HDocumentLink.h"
#include "web/document/HDocumentManager.h"
#include "web/document/HDocumentSource.h"
#include "web/document/HMemorySource.h"
#include "web/document/HPropertyNode.h"
#include "web/html/HDocumentPartBase.h"
#include "web/html/HHtmlDocument.h"
#include "web/net/HUrl.h"
#include "window/views/scene/HColumnBox.h"
#include "window/views/scene/HTextTable.h"

namespace {
constexpr int kListCapacity = 10;
constexpr int kListGrowBy = 10;
constexpr int kCopyBlockSize = 8192;
// The text table's mode of one flow of runs per line.
constexpr int kTextTableMode = 2;
}  // namespace

// Only loadedDocuments_ is made owning; a pending link belongs to its guard, so the list must not
// delete it.
HDocument::HDocument(HDocumentSource* source, HDocumentManager* owner)
    : pendingLinks_(0, kListCapacity, kListGrowBy),
      owner_(owner),
      source_(source),
      loadedDocuments_(HPtrArrayBase::kOwning, kListCapacity, kListGrowBy) {}

HDocument::~HDocument() {
  properties_.reset();
  source_.reset();
  loadedDocuments_.clear();
}

HPropertyNode* HDocument::properties() {
  if (!properties_) properties_ = std::make_unique<HPropertyNode>(HString(), HPropertyNode::kInteger, nullptr);
  return properties_.get();
}

// A failed load counts as finished too, because linkDone removes its link either way.
bool HDocument::linkedDocumentsLoaded() { return pendingLinks_.count() == 0; }

int HDocument::typeCode() { return 0; }

HLayoutItem* HDocument::createLayout() {
  HTextTable table(textStream(), kTextTableMode, nullptr);
  return table.build();
}

HLayoutItem* HDocument::createLayoutWithCall(HCallback* changeCall) {
  HLayoutItem* box = createLayout();
  if (changeCall) HDeferredCalls::instance().add(changeCall);
  return box;
}

HDocumentPartBase* HDocument::partTree() { return nullptr; }

HDocument* HDocument::load() {
  if (!owner_ || !source_) return nullptr;
  HUrl address;
  auto* memory = new HMemorySource(url(address), kCopyBlockSize);
  HStream* data = source_->dataStream();
  bool copied = false;
  // The copy runs to its end here, and its streams go out of scope before the new document is
  // made.
  if (data) {
    HFileStream input(HString(), data);
    HCopyProcess copy(&input, &memory->memoryStream(), kCopyBlockSize, nullptr);
    copy.run();
    copied = copy.state() == HBackgroundProcess::kSucceeded;
  }
  // typeCode is virtual, so a derived document gets a copy of its own type. After a failed copy or
  // a null from create, the memory source is still ours to delete.
  HDocument* document = copied ? owner_->create(typeCode(), memory) : nullptr;
  if (!document) delete memory;
  return document;
}

HUrl& HDocument::url(HUrl& out) {
  if (!source_) return out = HUrl();
  return source_->url(out);
}

void HDocument::openLinked(const char* reference, HCallFactory* requester) {
  if (!owner_) {
    HDocumentManager::answerAtOnce(requester, nullptr);
    return;
  }
  HUrl target;
  url(target);
  target.resolve(reference);
  // Of three requests for one URL, the first starts a load, a second during that load joins its
  // link below, and a third after success is answered here.
  for (int i = 0; i < loadedDocuments_.count(); ++i) {
    HUrl loaded;
    if (loadedDocuments_.at(i)->url(loaded).equals(target)) {
      HDocumentManager::answerAtOnce(requester, loadedDocuments_.at(i));
      return;
    }
  }
  for (int i = 0; i < pendingLinks_.count(); ++i) {
    if (pendingLinks_.at(i)->url().equals(target)) {
      pendingLinks_.at(i)->addRequester(requester);
      return;
    }
  }
  auto* link = new HDocumentLink(this, target, requester);
  // The link is listed before openAsync, so that linkDone finds it however early the load ends.
  pendingLinks_.add(link);
  // The guard owns the link; whoever ends the load deletes the guard.
  auto* guard = new HGuardedCallFactory(this, link);
  owner_->openAsync(target, guard, 0);
}

HDocument* HDocument::extractPart(HDocumentPartBase* part) {
  auto* whole = dynamic_cast<HWholeDocumentPart*>(part);
  return whole ? whole->extract(this) : nullptr;
}

HDocument* HDocument::extractAt(const char* address) {
  // The tree lives until the return, which keeps the found part valid while extractPart uses it.
  std::unique_ptr<HDocumentPartBase> tree(partTree());
  auto* whole = dynamic_cast<HWholeDocumentPart*>(tree.get());
  HDocumentPartBase* part = whole ? whole->findByAddress(address) : nullptr;
  return part ? extractPart(part) : nullptr;
}

void HDocument::linkDone(HDocumentLink* link, HDocument* loaded) {
  // A null result is not recorded, so a later request for that URL starts a new load.
  if (loaded) loadedDocuments_.add(loaded);
  pendingLinks_.removeItem(link);
}
