/*
 * Keeps a list of the named holders for lookup by name. Each holder joins it on construction and
 * leaves it on destruction, so activateDocumentWindow meets live holders only.
 */
#include "window/core/HNamedDocumentWindow.h"

#include <cstring>

#include "foundation/text/heapStrings.h"
#include "window/core/HMdiDocumentWindow.h"

namespace {
HPtrArray<HNamedDocumentWindow>& namedHolders() {
  // Built on first use, so a holder constructed during static initialisation already finds it.
  static HPtrArray<HNamedDocumentWindow> holders(0, 10, 10);
  return holders;
}
}  // namespace

HNamedDocumentWindow::HNamedDocumentWindow(const char* title, const char* name, HWindowSizeRecord* size)
    : HDocumentWindowHolder(title, size), name_(strDup(name)) {
  namedHolders().add(this);
}

HNamedDocumentWindow::~HNamedDocumentWindow() {
  // Leaves the list before the name is freed, so a lookup can't compare a dead string.
  namedHolders().removeItem(this);
  delete[] name_;
}

const HPtrArray<HNamedDocumentWindow>& HNamedDocumentWindow::all() { return namedHolders(); }

HNamedDocumentWindow* activateDocumentWindow(const char* name) {
  if (!name) return nullptr;
  const HPtrArray<HNamedDocumentWindow>& holders = namedHolders();
  for (int i = 0; i < holders.count(); ++i) {
    HNamedDocumentWindow* holder = holders.at(i);
    if (holder->name() && std::strcmp(holder->name(), name) == 0) {
      // A holder without a window is still returned, so a non-null result doesn't prove that a
      // window was activated.
      if (holder->window()) holder->window()->activate();
      return holder;
    }
  }
  return nullptr;
}
