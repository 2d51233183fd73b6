/*
 * Keeps recently used texts newest first and moves them to and from the registry. An entry's
 * position is its value name less one, so load can put each value back by its name, whatever order
 * the registry lists them in. Load reads the limit first, because it decides which names count.
 */
#include "window/views/lists/HHistoryList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/io/HRegistry.h"
#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr const char* kMaxHistoryValue = "maxhistory";
constexpr const char* kHistoryKey = "history";

// The decimal number a value name spells, or 0 for any other name.
long entryNumber(const char* name) {
  if (!name || !*name) return 0;
  for (const char* p = name; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
  }
  // Nine digits at most fit a 32-bit long; a longer name counts as no entry.
  if (std::strlen(name) > 9) return 0;
  return std::strtol(name, nullptr, 10);
}
}  // namespace

void HHistoryList::record(const char* text) {
  if (!text) return;
  // Backwards, so that a deletion does not shift entries still to be compared.
  for (int i = entries.count() - 1; i >= 0; --i) {
    if (std::strcmp(entries.at(i), text) == 0) entries.deleteAt(i);
  }
  entries.insertAt(0, strDup(text));
  while (entries.count() > maxhistory) entries.deleteAt(entries.count() - 1);
}

void HHistoryList::load(HRegistry& registry, HRegistryKey* key) {
  std::int32_t stored = registry.getInt(key, kMaxHistoryValue, maxhistory);
  maxhistory = stored < 0 ? 0 : stored;
  HRegistryKey* history = registry.openKey(key, kHistoryKey);
  entries.clear();
  if (!history) return;
  std::unique_ptr<HPtrArray<HString>> names(registry.valueNames(history));
  for (int i = 0; names && i < names->count(); ++i) {
    const char* name = names->at(i)->text();
    const long n = entryNumber(name);
    if (n <= 0 || n > maxhistory) continue;
    char* text = registry.getString(history, name, nullptr);
    if (!text) continue;
    // Names may come in any order: reading 3 first makes three slots, two of them empty until 1
    // and 2 arrive.
    if (entries.count() < n) entries.setSize(static_cast<int>(n));
    entries.setAt(static_cast<int>(n - 1), text);
  }
  // Missing numbers left empty slots: values 1 and 4 end up as entries 0 and 1.
  for (int i = entries.count() - 1; i >= 0; --i) {
    if (!entries.at(i)) entries.removeAt(i);
  }
}

void HHistoryList::save(HRegistry& registry, HRegistryKey* key) const {
  registry.setInt(key, kMaxHistoryValue, maxhistory);
  HRegistryKey* history = registry.openKey(key, kHistoryKey);
  if (!history) return;
  char name[16];
  for (int i = 0; i < entries.count(); ++i) {
    std::snprintf(name, sizeof name, "%d", i + 1);
    registry.setString(history, name, entries.at(i));
  }
  std::unique_ptr<HPtrArray<HString>> names(registry.valueNames(history));
  for (int i = 0; names && i < names->count(); ++i) {
    const char* old = names->at(i)->text();
    // Names that are not numbers give 0 and so stay; with 3 entries, 4 and 5 go.
    if (entryNumber(old) > entries.count()) registry.deleteValue(history, old);
  }
}
