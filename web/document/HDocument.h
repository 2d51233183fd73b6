#pragma once

#include "foundation/notify/HNotifier.h"

class HCharStream;

// A document that views show and listen to. The documents-and-web part
// derives the plain, image and HTML documents from it.
class HDocument : public HNotifier {
 public:
  ~HDocument() override = default;

  // The document's text, owned by the document.
  virtual HCharStream* textStream() = 0;
};
