/*
 * Turns a URL into a document in two steps: the scheme picks a source factory, which opens a
 * source and reports a type code, and create picks the document class from that code. open runs
 * both steps itself and returns the result, while openAsync leaves them to the factory and
 * delivers through the requester's call.
 */
#include "web/document/HDocumentManager.h"

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"
#include "web/document/HDocument.h"
#include "web/document/HDocumentSource.h"
#include "web/document/HFileSourceFactory.h"
#include "web/document/HPlainDocument.h"
#include "web/html/HHtmlDocument.h"
#include "web/image/HImageDocument.h"
#include "web/net/HUrl.h"

namespace {
constexpr int kFactoriesCapacity = 16;
constexpr int kFactoriesGrowBy = 16;
constexpr int kCategoryShift = 8;
constexpr int kImageCategory = 2;
}  // namespace

HDocumentManager::HDocumentManager() : factories_(HNamedListBase::kOwning, kFactoriesCapacity, kFactoriesGrowBy) {
  addFactory(new HFileSourceFactory);
}

HDocumentManager::~HDocumentManager() = default;

HDocument* HDocumentManager::create(int typeCode, HDocumentSource* source) {
  if (!source) return nullptr;
  if (typeCode == kPlainText) {
    return new HPlainDocument(source, this);
  }
  if (typeCode == kHtml) return new HHtmlDocument(source, this);
  // The bits above the low eight are the category: 0x201 >> 8 is 2 and makes an image document,
  // while 0x101 and 0x102 give 1 and are matched exactly above.
  if ((typeCode >> kCategoryShift) == kImageCategory) return new HImageDocument(source, this, typeCode);
  return nullptr;
}

void HDocumentManager::addFactory(HDocumentSourceFactory* factory) {
  if (factory) factories_.set(factory->schemeName(), factory, false);
}

HDocument* HDocumentManager::open(const HUrl& url) {
  HDocumentSourceFactory* sourceFactory = factories_.find(url.scheme());
  if (!sourceFactory) return nullptr;
  int typeCode = 0;
  HDocumentSource* source = sourceFactory->open(url.rest().text(), typeCode);
  if (!source) return nullptr;
  HDocument* document = create(typeCode, source);
  // create took nothing when it returned null, so the source would leak without this.
  if (!document) delete source;
  return document;
}

int HDocumentManager::openAsync(const HUrl& url, HCallFactory* requester, int flag) {
  if (HDocumentSourceFactory* sourceFactory = factories_.find(url.scheme())) {
    return sourceFactory->openAsync(url.rest().text(), this, requester, flag);
  }
  // An unknown scheme still answers the requester, with null, so it is not left waiting and is
  // deleted as promised.
  answerAtOnce(requester, nullptr);
  return 0;
}

void HDocumentManager::answerAtOnce(HCallFactory* requester, HDocument* document) {
  if (!requester) return;
  if (HCallback* call = requester->makeCall(document)) {
    call->invoke();
    delete call;
  }
  delete requester;
}
