/*
 * Holds one file type's code, name, MIME text and extensions. Both constructors and clone pass
 * extensions through addExtension, which drops null and repeated texts and stores heap copies for
 * the owning array.
 */
#include "foundation/io/HDocType.h"

#include <cstring>
#include <string>

#include "foundation/io/HDocTypeList.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

HDocType::HDocType(std::int32_t code, const HString& name, const char* extensionText, const char* mime)
    : code_(code), name_(name), mime_(mime) {
  setExtensions(extensionText);
}

HDocType::HDocType(const DocumentCategory& category, const HPtrArray<char>& extensions, const char* mime)
    : code_(category.code), name_(category.name), mime_(mime) {
  addExtensions(extensions);
}

HDocType* HDocType::clone() const {
  // The null extension text adds nothing here; the next step copies the list entry by entry, so
  // the clone shares no extension text with this object.
  HDocType* copy = new HDocType(code_, name_, nullptr, mime_.text());
  copy->addExtensions(extensions_);
  return copy;
}

void HDocType::addExtension(const char* extension) {
  // The repeat check is case-sensitive, so "jpg" and "JPG" would both be kept.
  if (extension && !hasExtension(extension)) extensions_.add(strDup(extension));
}

void HDocType::addExtensions(const HPtrArray<char>& list) {
  for (int i = 0; i < list.count(); ++i) addExtension(list.at(i));
}

void HDocType::setExtensions(const char* text) {
  if (!text) return;
  const char* start = text;
  for (;;) {
    const char* end = std::strchr(start, ';');
    std::size_t length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
    // "html;;htm" gives pieces of length 4, 0 and 3: the empty one is skipped, and the last runs
    // to the terminator.
    if (length > 0) addExtension(std::string(start, length).c_str());
    if (!end) break;
    start = end + 1;
  }
}

bool HDocType::hasExtension(const char* extension) const {
  if (!extension) return false;
  for (int i = 0; i < extensions_.count(); ++i)
    if (std::strcmp(extensions_.at(i), extension) == 0) return true;
  return false;
}

HString HDocType::extensionList() const {
  std::string joined;
  for (int i = 0; i < extensions_.count(); ++i) {
    if (i > 0) joined += ';';
    joined += extensions_.at(i);
  }
  return HString(joined.c_str());
}

HString HDocType::describe() const {
  HStringBuilder builder;
  return formatString(builder, "%s:%s", mime_.text(), extensionList().text()).toString();
}
