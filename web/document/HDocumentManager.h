#pragma once

#include "foundation/containers/HNamedList.h"
#include "foundation/notify/HNotifier.h"

class HCallFactory;
class HDocument;
class HDocumentSource;
class HDocumentSourceFactory;
class HUrl;

// Maps URL schemes to source factories and makes documents. The "file"
// scheme is registered from the start.
class HDocumentManager : public HNotifier {
 public:
  // Document-type codes of the kinds made here.
  static constexpr int kPlainText = 0x101;
  static constexpr int kHtml = 0x102;

  HDocumentManager();
  ~HDocumentManager() override;

  // A new document of the kind the code names over the source, owned by the
  // caller, with this manager as owner; null for a null source or a code of
  // no known kind, and then the source stays the caller's.
  HDocument* create(int typeCode, HDocumentSource* source);
  // Stores the factory under its scheme, replacing and deleting one stored
  // under that name.
  void addFactory(HDocumentSourceFactory* factory);
  HDocumentSourceFactory* factory(const HString& scheme) const { return factories_.find(scheme); }
  // The document at the URL, owned by the caller; null when no factory has
  // the scheme, the source cannot be opened or no document is made of it.
  HDocument* open(const HUrl& url);
  // Hands the document at the URL (or null) to the requester's call, which
  // is run; takes and deletes the requester. Returns the factory's result,
  // 0 when no factory has the scheme.
  int openAsync(const HUrl& url, HCallFactory* requester, int flag);
  // Makes the requester's call for the document (or null), runs it, and
  // deletes the call and the requester; a null requester does nothing.
  static void answerAtOnce(HCallFactory* requester, HDocument* document);

 private:
  HNamedList<HDocumentSourceFactory> factories_;
};
