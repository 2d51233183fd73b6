/*
 * Moves column settings between the registry and an owning list, and turns them into the read-only
 * flags and sort keys a grid works with. Columns are matched by name, so a setting survives a
 * change of column order and gets its index afresh from the mapping. After load, applyTo fits the
 * list to a mapping and ends in makeSortKeys, which can also run alone once the sort numbers have
 * changed. Sorting reorders the shared list itself, so an index into it does not outlast that
 * call.
 */
#include "window/views/grid/HGridSettings.h"

#include <cstring>
#include <memory>

#include "foundation/datamodel/HTableMapping.h"
#include "foundation/io/HRegistry.h"
#include "window/views/sort/bubbleSorts.h"

namespace {
constexpr const char* kWidthValue = "width";
constexpr const char* kSortOrderValue = "sortorder";
constexpr const char* kSortNoValue = "sortno";
constexpr std::int32_t kAscending = 1;
}  // namespace

HGridSettings::HGridSettings() : items(HPtrArrayBase::kOwning) {}

int columnIndexOf(const HTableMapping& mapping, const char* name) {
  if (!name) return -1;
  for (int i = 0; i < mapping.count(); ++i) {
    const char* columnName = mapping.binding(i)->name();
    if (columnName && std::strcmp(columnName, name) == 0) return i;
  }
  return -1;
}

// The list is emptied before the subkeys are asked for, so a failed lookup leaves no settings
// rather than the old ones.
void HGridSettings::load(HRegistry& registry, HRegistryKey* key) {
  items.clear();
  std::unique_ptr<HPtrArray<HRegistryKey>> subKeys(registry.subKeys(key));
  if (!subKeys) return;
  for (int i = 0; i < subKeys->count(); ++i) {
    HRegistryKey* column = subKeys->at(i);
    items.add(new HColumnSetting(column->name(), registry.getInt(column, kSortNoValue, 0),
                                 registry.getInt(column, kSortOrderValue, kAscending),
                                 registry.getInt(column, kWidthValue, HColumnSetting::kNoWidth)));
  }
}

void HGridSettings::save(HRegistry& registry, HRegistryKey* key) const {
  if (!key) return;
  for (int i = 0; i < items.count(); ++i) {
    const HColumnSetting* setting = items.at(i);
    HRegistryKey* column = registry.openKey(key, setting->columnName());
    registry.setInt(column, kSortNoValue, setting->sortno());
    registry.setInt(column, kSortOrderValue, setting->sortorder);
    registry.setInt(column, kWidthValue, setting->width);
  }
}

HColumnSetting* HGridSettings::find(const char* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < items.count(); ++i) {
    if (std::strcmp(items.at(i)->columnName(), name) == 0) return items.at(i);
  }
  return nullptr;
}

void HGridSettings::setColumnWidth(const char* name, std::int32_t width) {
  if (HColumnSetting* setting = find(name)) {
    setting->width = width;
    return;
  }
  items.add(new HColumnSetting(name, 0, kAscending, width));
}

// Marks each setting of that name, where find would stop at the first; a name without a setting is
// ignored.
void HGridSettings::setColumnReadOnly(const char* name, std::int32_t flag) {
  if (!name) return;
  for (int i = 0; i < items.count(); ++i) {
    if (std::strcmp(items.at(i)->columnName(), name) == 0) items.at(i)->readOnly = flag;
  }
}

void HGridSettings::applyTo(const HTableMapping& mapping, HValueArray& columnReadOnly, HPtrArray<HGridSortKey>& keys) {
  // Runs backwards because deleteAt closes the gap; going forwards, the setting after a deleted
  // one would be skipped.
  for (int i = items.count() - 1; i >= 0; --i) {
    if (columnIndexOf(mapping, items.at(i)->columnName()) < 0) items.deleteAt(i);
  }
  columnReadOnly.clear();
  for (int c = 0; c < mapping.count(); ++c) {
    const char* name = mapping.binding(c)->name();
    HColumnSetting* setting = find(name);
    if (!setting) items.add(setting = new HColumnSetting(name, 0, kAscending, HColumnSetting::kNoWidth));
    columnReadOnly.addValue(setting->readOnly);
  }
  makeSortKeys(mapping, keys);
}

// With sortno 0, 2 and 1 on columns A, B and C the list becomes A, C, B and the keys are C, then
// B; A gives no key because its number is not positive.
void HGridSettings::makeSortKeys(const HTableMapping& mapping, HPtrArray<HGridSortKey>& keys) {
  bubbleSortPointers(items, 1, nullptr);
  keys.clear();
  for (int i = 0; i < items.count(); ++i) {
    const HColumnSetting* setting = items.at(i);
    if (setting->sortno() <= 0) continue;
    const int column = columnIndexOf(mapping, setting->columnName());
    if (column < 0) continue;
    keys.add(new HGridSortKey{column, setting->sortorder});
  }
}
