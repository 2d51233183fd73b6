/*
 * Keeps the known document types and answers look-ups by extension, file name, code and MIME text.
 * docTypes builds the shared list from the built-in table through addCategory, which picks the
 * rows whose high byte matches. The look-ups scan in list order, so the first matching entry wins.
 * makeFilter builds a separate list from the entries that the requested codes select, taking names
 * for merged entries from documentCategories.
 */
#include "foundation/io/HDocTypeList.h"

#include <cstring>
#include <memory>

#include "foundation/containers/HValueArray.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/langText.h"

namespace {
constexpr std::int32_t kTypeMask = 0xFF;

struct BuiltInType {
  std::int32_t code;
  const char* english;
  const char* russian;
  const char* extensions;
  const char* mime;
};

const BuiltInType kBuiltInTypes[] = {
    {0x101, "Text files", "Текстовые файлы", "txt", "text/plain"},
    {0x102, "WWW pages", "Веб страницы", "html;htm", "text/html"},
    {0x201, "Windows bitmap", "Файлы BMP", "bmp", "image/bmp"},
    {0x202, "GIF images", "Файлы GIF", "gif", "image/gif"},
    {0x203, "JPEG images", "Файлы JPEG", "jpg;jpeg", "image/jpeg"},
};

std::int32_t categoryOf(std::int32_t code) { return code & HDocType::kCategoryMask; }

// A request with low byte 0 is compared by category, any other by the full code: 0x200 selects
// 0x203, while 0x201 selects only 0x201. An empty request list selects nothing.
bool selects(const HValueArray& codes, std::int32_t code) {
  for (int i = 0; i < codes.count(); ++i) {
    std::int32_t requested = *codes.at(i);
    if ((requested & kTypeMask) == 0 ? categoryOf(requested) == categoryOf(code) : requested == code) return true;
  }
  return false;
}
}  // namespace

DocumentCategories::DocumentCategories() {
  entries_.push_back({HDocType::kDocuments, HString(langText("Documents", "Документы"))});
  entries_.push_back({HDocType::kImages, HString(langText("Images", "Изображения"))});
}

const DocumentCategory* DocumentCategories::find(std::int32_t code) const {
  for (const DocumentCategory& entry : entries_)
    if (entry.code == code) return &entry;
  return nullptr;
}

// Built once, on the first call, so a later language change does not alter the names.
const DocumentCategories& documentCategories() {
  static const DocumentCategories categories;
  return categories;
}

void HDocTypeList::addCategory(std::int32_t category) {
  // Only a bare category code passes; a type code such as 0x101 adds nothing.
  if (category != HDocType::kDocuments && category != HDocType::kImages) return;
  for (const BuiltInType& type : kBuiltInTypes)
    if (categoryOf(type.code) == category)
      add(type.code, HString(langText(type.english, type.russian)), type.extensions, type.mime);
}

HDocType* HDocTypeList::add(std::int32_t code, const HString& name, const char* extensionText, const char* mime) {
  return add(new HDocType(code, name, extensionText, mime));
}

HDocType* HDocTypeList::entryByExtension(const char* extension) const {
  for (int i = 0; i < count(); ++i)
    if (at(i)->hasExtension(extension)) return at(i);
  return nullptr;
}

std::int32_t HDocTypeList::findByExtension(const char* extension) const {
  HDocType* entry = entryByExtension(extension);
  return entry ? entry->code() : 0;
}

HDocType* HDocTypeList::entryByFileName(const HFileName& name) const {
  // The extension text is a separate allocation that this method must free. A null one matches no
  // entry, and the callers then get null or 0.
  std::unique_ptr<char[]> extension(name.extension());
  return entryByExtension(extension.get());
}

std::int32_t HDocTypeList::findByFileName(const HFileName& name) const {
  HDocType* entry = entryByFileName(name);
  return entry ? entry->code() : 0;
}

HDocType* HDocTypeList::findByCode(std::int32_t code) const {
  for (int i = 0; i < count(); ++i)
    if (at(i)->code() == code) return at(i);
  return nullptr;
}

std::int32_t HDocTypeList::findByMime(const char* mime) const {
  if (!mime) return 0;
  for (int i = 0; i < count(); ++i) {
    const char* text = at(i)->mime().text();
    // Merged category entries have null MIME text, which strcmp must not be given.
    if (text && std::strcmp(text, mime) == 0) return at(i)->code();
  }
  return 0;
}

// With merge, requests for 0x201 and 0x203 give one entry: the bitmap type creates 0x200 with
// "bmp", then the JPEG type extends it to "bmp;jpg;jpeg". The source entries stay unchanged,
// because the result holds clones or new objects.
HDocTypeList* HDocTypeList::makeFilter(const HValueArray& codes, bool merge) const {
  HDocTypeList* result = new HDocTypeList;
  for (int i = 0; i < count(); ++i) {
    HDocType* entry = at(i);
    if (!selects(codes, entry->code())) continue;
    if (!merge) {
      result->add(entry->clone());
      continue;
    }
    std::int32_t category = categoryOf(entry->code());
    HDocType* merged = nullptr;
    for (int j = 0; j < result->count() && !merged; ++j) {
      HDocType* held = result->at(j);
      // Only an entry with low byte 0 can take in others, so a cloned single type never absorbs
      // its neighbours' extensions.
      if ((held->code() & kTypeMask) == 0 && categoryOf(held->code()) == category) merged = held;
    }
    if (merged) {
      merged->addExtensions(entry->extensions());
    } else if (const DocumentCategory* known = documentCategories().find(category)) {
      result->add(new HDocType(*known, entry->extensions(), nullptr));
    } else {
      // A category without a known name cannot be folded, so its entry is kept as a clone.
      result->add(entry->clone());
    }
  }
  return result;
}

HDocTypeList& docTypes() {
  static HDocTypeList list;
  // The second static makes the filling run once, after the list exists; later calls return the
  // list without adding the types again.
  static const bool filled = [] {
    list.addCategory(HDocType::kDocuments);
    list.addCategory(HDocType::kImages);
    return true;
  }();
  (void)filled;
  return list;
}
