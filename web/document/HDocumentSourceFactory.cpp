/*
 * Gives factories a default openAsync that opens the source, has the manager make the document and
 * runs the requester's call, all before it returns.
 */
#include "web/document/HDocumentSourceFactory.h"

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"
#include "web/document/HDocument.h"
#include "web/document/HDocumentManager.h"
#include "web/document/HDocumentSource.h"

HDocumentSourceFactory::~HDocumentSourceFactory() = default;

int HDocumentSourceFactory::openAsync(const char* rest, HDocumentManager* manager, HCallFactory* requester,
                                      int /*flag*/) {
  int typeCode = 0;
  HDocumentSource* source = open(rest, typeCode);
  HDocument* document = nullptr;
  if (source) {
    // Without a manager no document can be made, and the source is deleted just below.
    document = manager ? manager->create(typeCode, source) : nullptr;
    // The manager leaves a source it made nothing of with its caller.
    if (!document) delete source;
  }
  HCallback* call = requester ? requester->makeCall(document) : nullptr;
  if (call) {
    call->invoke();
    delete call;
  } else {
    // Nobody took the document; it may be null here, which delete accepts.
    delete document;
  }
  delete requester;
  return 0;
}
