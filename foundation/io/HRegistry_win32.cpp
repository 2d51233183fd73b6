#include <windows.h>

#include "foundation/io/HRegistry.h"

static_assert(REG_SZ == 1 && REG_BINARY == 3 && REG_DWORD == 4, "value types are stored as Windows numbers them");

struct HRegistryKey::HandleCell {
  HKEY handle;
};

HRegistry::Cell* HRegistry::platformOpenRoot(int root) {
  HKEY base = root == kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(base, nullptr, 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS) return nullptr;
  return new Cell{handle};
}

HRegistry::Cell* HRegistry::platformCreateKey(Cell* parent, const char* path) {
  HKEY handle = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExA(parent->handle, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &handle,
                      &disposition) != ERROR_SUCCESS)
    return nullptr;
  return new Cell{handle};
}

void HRegistry::platformClose(Cell* cell) {
  if (!cell) return;
  RegCloseKey(cell->handle);
  delete cell;
}

bool HRegistry::platformEnumKey(Cell* cell, int index, char* name, int capacity) {
  DWORD length = static_cast<DWORD>(capacity);
  return RegEnumKeyExA(cell->handle, static_cast<DWORD>(index), name, &length, nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

bool HRegistry::platformEnumValue(Cell* cell, int index, char* name, int capacity) {
  DWORD length = static_cast<DWORD>(capacity);
  return RegEnumValueA(cell->handle, static_cast<DWORD>(index), name, &length, nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

bool HRegistry::platformQuery(Cell* cell, const char* name, std::uint32_t* type, void* data, std::uint32_t* size) {
  DWORD valueType = 0;
  DWORD length = *size;
  if (RegQueryValueExA(cell->handle, name, nullptr, &valueType, static_cast<BYTE*>(data), &length) != ERROR_SUCCESS)
    return false;
  *type = valueType;
  *size = length;
  return true;
}

void HRegistry::platformSet(Cell* cell, const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
  RegSetValueExA(cell->handle, name, 0, type, static_cast<const BYTE*>(data), size);
}

void HRegistry::platformDeleteValue(Cell* cell, const char* name) { RegDeleteValueA(cell->handle, name); }
