/*
 * Stores a font description and moves it to and from the registry. Each object has its own heap
 * copy of the face name, so copying duplicates the string and the destructor frees it.
 */
#include "window/core/HFontSpec.h"

#include "foundation/io/HRegistry.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr const char* kNameValue = "name";
constexpr const char* kSizeValue = "size";
constexpr const char* kBoldValue = "bold";
}  // namespace

HFontSpec::HFontSpec() : faceName_(nullptr), size_(0), bold_(0) {}

HFontSpec::HFontSpec(const char* faceName, int size) : faceName_(strDup(faceName)), size_(size), bold_(0) {}

HFontSpec::HFontSpec(const HFontSpec& other)
    : faceName_(strDup(other.faceName_)), size_(other.size_), bold_(other.bold_) {}

HFontSpec& HFontSpec::operator=(const HFontSpec& other) {
  assign(other);
  return *this;
}

HFontSpec::~HFontSpec() { delete[] faceName_; }

void HFontSpec::assign(const HFontSpec& other) {
  if (&other == this) return;
  size_ = other.size_;
  setFaceName(other.faceName_);
  bold_ = other.bold_;
}

void HFontSpec::set(const char* faceName, int size) {
  setFaceName(faceName);
  size_ = size;
}

void HFontSpec::setFaceName(const char* faceName) {
  // Copied first: the new name may be the old one.
  char* copy = strDup(faceName);
  delete[] faceName_;
  faceName_ = copy;
}

void HFontSpec::load(HRegistry& registry, HRegistryKey* key) {
  // The current name serves as the default, so it is freed only after getString has returned. The
  // result is kept as this object's own buffer and later released with delete[].
  char* name = registry.getString(key, kNameValue, faceName_);
  delete[] faceName_;
  faceName_ = name;
  size_ = registry.getInt(key, kSizeValue, size_);
  // Any non-zero value counts as bold and is stored as 1, so a registry value of 5 is saved back
  // as 1.
  bold_ = registry.getInt(key, kBoldValue, bold_) != 0 ? 1 : 0;
}

void HFontSpec::save(HRegistry& registry, HRegistryKey* key) const {
  registry.setString(key, kNameValue, faceName_);
  registry.setInt(key, kSizeValue, size_);
  registry.setInt(key, kBoldValue, bold_);
}
