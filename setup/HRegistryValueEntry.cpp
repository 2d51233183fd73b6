#include "setup/HRegistryValueEntry.h"

#include "setup/HInstallTarget.h"

HRegistryValueEntry::HRegistryValueEntry(const char* subkey, const char* valueName, const char* value)
    : HInstallAction(subkey, valueName), value_(value) {}

void HRegistryValueEntry::apply(HInstallTarget& target) {
  // An unprepared target has no expander; writing the macro unexpanded
  // would store a value that names no file.
  if (!target.replacer()) return;
  HString expanded = target.replacer()->replace(value_.text());
  HRegistryKey* key = target.productKey();
  if (subkey().text()) key = target.registry().openKey(key, subkey().text());
  target.registry().setString(key, valueName().text(), expanded.text());
}
