/*
 * Holds a view's name, column names and query text, and writes them as a listing or as a CREATE
 * VIEW statement. The listing breaks the body into lines and marks the continued ones, while the
 * statement copies the body unchanged. The view owns both strings and its column list.
 */
#include "dbaccess/schema/RDBDescView.h"

#include <new>
#include <string>

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

RDBDescView::RDBDescView(const char* viewName, const char* viewBody) : name(strDup(viewName)), body(strDup(viewBody)) {
  completeLists();
}

RDBDescView::~RDBDescView() {
  delete[] name;
  delete[] body;
  delete columns;
}

// Drops the pointers without freeing them, so a destructor that runs afterwards finds only nulls.
void RDBDescView::forgetMembers() {
  name = body = nullptr;
  columns = nullptr;
}

void RDBDescView::completeLists() {
  if (!columns) columns = new (std::nothrow) HPtrArray<RDBDescColumn>(HPtrArrayBase::kOwning, 10, 10);
}

HString RDBDescView::describe() const {
  HStringBuilder text;
  text.printf("VIEW %s\n", name);
  const int count = columns ? columns->count() : 0;
  for (int i = 0; i < count; ++i) text.printf("  %s\n", columns->at(i)->name);
  text.printf("%s", "SOURCE:\n");
  std::string line;
  for (const char* p = body ? body : ""; *p; ++p) {
    if (*p != '\n') {
      line += *p;
      continue;
    }
    text.printf("%s", line.c_str());
    // Looks one character ahead: a line break that ends the body gets no backslash. A body of "a",
    // a break and "b" lists as "a\" and then "b".
    text.printf("%s", p[1] ? "\\\n" : "\n");
    line.clear();
  }
  if (!line.empty()) text.printf("%s\n", line.c_str());
  text.printf("%s", "  /* END OF SOURCE */\n");
  return text.toString();
}

HString RDBDescView::createSql() const {
  HStringBuilder text;
  text.printf("CREATE VIEW %s (\n", name);
  const int count = columns ? columns->count() : 0;
  for (int i = 0; i < count; ++i) text.printf("  %s%s", columns->at(i)->name, i + 1 < count ? ",\n" : "");
  text.printf(") AS\n%s", body);
  return text.toString();
}
