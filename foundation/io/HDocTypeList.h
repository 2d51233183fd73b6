#pragma once

#include <cstdint>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/io/HDocType.h"
#include "foundation/text/HString.h"

class HFileName;
class HValueArray;

// A category of document types: documents (0x100) or images (0x200).
struct DocumentCategory {
  std::int32_t code;
  HString name;
};

// The categories, their names in the language current when first asked for.
class DocumentCategories {
 public:
  DocumentCategories();
  // The entry with exactly that code, or null.
  const DocumentCategory* find(std::int32_t code) const;

 private:
  std::vector<DocumentCategory> entries_;
};

const DocumentCategories& documentCategories();

// An owning list of document types with the look-ups of file dialogs, file
// names and HTTP content types.
class HDocTypeList : public HPtrArray<HDocType> {
 public:
  HDocTypeList() : HPtrArray<HDocType>(kOwning, 10, 10) {}

  // Appends the built-in types of the category (kDocuments or kImages);
  // other codes add nothing.
  void addCategory(std::int32_t category);
  HDocType* add(std::int32_t code, const HString& name, const char* extensionText, const char* mime);
  using HPtrArray<HDocType>::add;

  // Exact, case-sensitive comparisons; 0 or null when nothing matches.
  std::int32_t findByExtension(const char* extension) const;
  HDocType* entryByExtension(const char* extension) const;
  // By the file name's extension as it is written.
  std::int32_t findByFileName(const HFileName& name) const;
  HDocType* entryByFileName(const HFileName& name) const;
  HDocType* findByCode(std::int32_t code) const;
  std::int32_t findByMime(const char* mime) const;

  // A new owning list for a file dialog: the entries that a requested code
  // selects (a code with low byte 0 selects its whole category), in list
  // order, as clones, or with merge, folded into one entry per known
  // category. The caller owns it.
  HDocTypeList* makeFilter(const HValueArray& codes, bool merge) const;
};

// The process-wide list, made on first use with the built-in types.
HDocTypeList& docTypes();
