#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/core/HDocumentWindowHolder.h"

// A document window holder with a name by which the window can be found
// and brought to the front.
class HNamedDocumentWindow : public HDocumentWindowHolder {
 public:
  HNamedDocumentWindow(const char* title, const char* name, HWindowSizeRecord* size);
  ~HNamedDocumentWindow() override;

  const char* name() const { return name_; }

  // Every named holder alive, in the order they were made.
  static const HPtrArray<HNamedDocumentWindow>& all();

 private:
  char* name_;
};

// Activates the window of the first holder of exactly that name; the
// holder, or null when none has it.
HNamedDocumentWindow* activateDocumentWindow(const char* name);
