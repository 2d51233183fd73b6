#pragma once

#include "foundation/text/HString.h"

class HShellManager;

// A document type the installed program opens: the extension (without the
// dot) names the type key, which carries the description and the icon.
class HDocumentTypeEntry {
 public:
  HDocumentTypeEntry(const char* extension, const char* typeKey, const char* description, int iconIndex);
  virtual ~HDocumentTypeEntry() = default;
  HDocumentTypeEntry(const HDocumentTypeEntry&) = delete;
  HDocumentTypeEntry& operator=(const HDocumentTypeEntry&) = delete;

  const HString& extension() const { return extension_; }
  const HString& typeKey() const { return typeKey_; }
  const HString& description() const { return description_; }
  int iconIndex() const { return iconIndex_; }

  // Registers the type with the shell, its icon taken from the program
  // file at the entry's index (Windows only).
  bool registerWith(HShellManager& shell, const char* iconFile) const;

 private:
  HString extension_;
  HString typeKey_;
  HString description_;
  int iconIndex_;
};
