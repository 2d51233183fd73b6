#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

struct DocumentCategory;

// A kind of file the system knows: a code (high byte the category, low byte
// the type within it, 0 for a whole category), a display name, the file
// extensions without their dot and a MIME type.
class HDocType {
 public:
  // Category codes: the high byte of a type code, low byte 0.
  static constexpr std::int32_t kDocuments = 0x100;
  static constexpr std::int32_t kImages = 0x200;
  static constexpr std::int32_t kCategoryMask = ~0xFF;

  // The extension text is split at ';', empty pieces and repeats skipped.
  HDocType(std::int32_t code, const HString& name, const char* extensionText, const char* mime);
  // A whole category with the given extensions (repeats skipped).
  HDocType(const DocumentCategory& category, const HPtrArray<char>& extensions, const char* mime);
  virtual ~HDocType() = default;
  HDocType(const HDocType&) = delete;
  HDocType& operator=(const HDocType&) = delete;

  HDocType* clone() const;

  std::int32_t code() const { return code_; }
  const HString& name() const { return name_; }
  // Null text for merged category entries.
  const HString& mime() const { return mime_; }
  const HPtrArray<char>& extensions() const { return extensions_; }

  // Each text not yet present is appended as a copy.
  void addExtensions(const HPtrArray<char>& list);
  void setExtensions(const char* text);
  // Exact, case-sensitive.
  bool hasExtension(const char* extension) const;
  // The extensions joined with ';'.
  HString extensionList() const;
  // "mime:extensions".
  HString describe() const;

 private:
  void addExtension(const char* extension);

  std::int32_t code_;
  HString name_;
  HPtrArray<char> extensions_{HPtrArrayBase::kOwning, 10, 10};
  HString mime_;
};
