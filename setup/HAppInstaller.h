#pragma once

#include "setup/HInstaller.h"

// The installer of a program of ours: its carried files in copying order,
// the licence, the Start-menu shortcuts, the document and dictionary types
// and the default project file, all named after the product.
class HAppInstaller : public HInstaller {
 public:
  HAppInstaller(const char* product, const char* documentExtension, const char* dictionaryExtension);
  ~HAppInstaller() override;
};
