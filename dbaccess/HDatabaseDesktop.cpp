/*
 * Keeps the reason of the last failed open and splits a connection text into the arguments of the
 * driver's open.
 */
#include "dbaccess/HDatabaseDesktop.h"

#include "dbaccess/HConnectionInfo.h"
#include "foundation/text/heapStrings.h"

HDatabaseDesktop::~HDatabaseDesktop() { delete[] errorText_; }

void HDatabaseDesktop::setErrorText(const char* text) {
  // Copied before the old text is deleted, so the argument may be the current error text itself.
  char* copy = strDup(text);
  delete[] errorText_;
  errorText_ = copy;
}

HDatabase* HDatabaseDesktop::openByConnectionText(const char* text) {
  HConnectionInfo info(text);
  // The driver named in the text plays no part here.
  return open(info.user, info.password, info.database);
}
