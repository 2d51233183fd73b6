/*
 * Collects the requesters waiting for one linked document and answers them together. The
 * constructor registers the link with its document, makeCall turns the loaded document into a
 * single combined call, and handleMessage clears document_ once that document is destroyed. A null
 * document_ is thus the sign that nobody is left to answer.
 */
#include "web/document/HDocumentLink.h"

#include "foundation/notify/HCallList.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HNotifyMessage.h"
#include "web/document/HDocument.h"

namespace {
constexpr int kRequestersCapacity = 10;
constexpr int kRequestersGrowBy = 10;
}  // namespace

HDocumentLink::HDocumentLink(HDocument* document, const HUrl& url, HCallFactory* firstRequester)
    : document_(document), requesters_(HPtrArrayBase::kOwning, kRequestersCapacity, kRequestersGrowBy), url_(url) {
  addRequester(firstRequester);
  if (document_) document_->link(this);
}

HDocumentLink::~HDocumentLink() = default;

void HDocumentLink::addRequester(HCallFactory* requester) {
  if (requester) requesters_.add(requester);
}

HCallback* HDocumentLink::makeCall(void* loadedDocument) {
  auto* loaded = static_cast<HDocument*>(loadedDocument);
  if (!document_) {
    // No requester will see the document, so it ends here; after a failed load it is null, which
    // delete accepts.
    delete loaded;
    return new HNullCall;
  }
  auto* calls = new HCallList;
  for (int i = 0; i < requesters_.count(); ++i) {
    if (HCallback* call = requesters_.at(i)->makeCall(loaded)) calls->add(call);
  }
  // From here on only the local list is used, so the return does not depend on what the document
  // does with the link.
  document_->linkDone(this, loaded);
  return calls;
}

int HDocumentLink::handleMessage(HMessage* message) {
  if (document_ && HNotifyMessage::isDestructionOf(message, document_)) document_ = nullptr;
  return 0;
}
