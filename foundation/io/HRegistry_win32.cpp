/*
 * Opens, lists, reads and writes registry keys through the wide-character Windows calls,
 * converting names and string values to and from the library's narrow text. A cell made by
 * platformOpenRoot or platformCreateKey holds one open key handle, is passed to the other methods,
 * and ends in platformClose, which closes the handle and frees the cell. Failures to open, list or
 * query come back as null or false; setting and deleting a value report nothing.
 */
#include <windows.h>

#include <cstring>
#include <vector>

#include "foundation/io/HRegistry.h"
#include "foundation/text/HWideText.h"

static_assert(REG_SZ == 1 && REG_BINARY == 3 && REG_DWORD == 4, "value types are stored as Windows numbers them");

// Names and strings cross as UTF-16, so that a Russian value reads the same
// in every program whatever the system's code page; the registry's other
// values are bytes and pass as they are.
namespace {
// A UTF-16 name of at most capacity - 1 characters into the caller's buffer.
bool copyName(const wchar_t* wide, DWORD units, char* name, int capacity) {
  const HString narrow = HWideText::narrow(wide, static_cast<int>(units));
  if (narrow.length() + 1 > capacity) return false;
  // The length plus one takes the NUL along; a null text is replaced by "", so exactly that one
  // byte is copied.
  std::memcpy(name, narrow.text() ? narrow.text() : "", static_cast<std::size_t>(narrow.length()) + 1);
  return true;
}
}  // namespace

struct HRegistryKey::HandleCell {
  HKEY handle;
};

HRegistry::Cell* HRegistry::platformOpenRoot(int root) {
  // Any root other than kLocalMachine opens the current user's tree.
  HKEY base = root == kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(base, nullptr, 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS) return nullptr;
  return new Cell{handle};
}

HRegistry::Cell* HRegistry::platformCreateKey(Cell* parent, const char* path) {
  HKEY handle = nullptr;
  DWORD disposition = 0;
  // Opens the key when it exists and creates it otherwise; the disposition that tells the two
  // apart is not passed on.
  if (RegCreateKeyExW(parent->handle, HWideText(path).text(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &handle, &disposition) != ERROR_SUCCESS)
    return nullptr;
  return new Cell{handle};
}

void HRegistry::platformClose(Cell* cell) {
  if (!cell) return;
  RegCloseKey(cell->handle);
  delete cell;
}

bool HRegistry::platformEnumKey(Cell* cell, int index, char* name, int capacity) {
  std::vector<wchar_t> wide(static_cast<std::size_t>(capacity) + 1, 0);
  // Going in, the length counts room for the NUL; coming back it excludes it, which is the count
  // copyName takes.
  DWORD length = static_cast<DWORD>(capacity);
  return RegEnumKeyExW(cell->handle, static_cast<DWORD>(index), wide.data(), &length, nullptr, nullptr, nullptr,
                       nullptr) == ERROR_SUCCESS &&
         copyName(wide.data(), length, name, capacity);
}

bool HRegistry::platformEnumValue(Cell* cell, int index, char* name, int capacity) {
  std::vector<wchar_t> wide(static_cast<std::size_t>(capacity) + 1, 0);
  DWORD length = static_cast<DWORD>(capacity);
  return RegEnumValueW(cell->handle, static_cast<DWORD>(index), wide.data(), &length, nullptr, nullptr, nullptr,
                       nullptr) == ERROR_SUCCESS &&
         copyName(wide.data(), length, name, capacity);
}

bool HRegistry::platformQuery(Cell* cell, const char* name, std::uint32_t* type, void* data, std::uint32_t* size) {
  DWORD valueType = 0;
  // A string arrives in UTF-16: twice the bytes of its Windows-1251 form.
  std::vector<BYTE> raw(static_cast<std::size_t>(*size) * 2 + 2, 0);
  DWORD length = static_cast<DWORD>(raw.size());
  if (RegQueryValueExW(cell->handle, HWideText(name).text(), nullptr, &valueType, raw.data(), &length) != ERROR_SUCCESS)
    return false;
  if (valueType == REG_SZ || valueType == REG_EXPAND_SZ) {
    // A stored string need not carry its terminating NUL.
    std::vector<wchar_t> units(length / sizeof(wchar_t) + 1, 0);
    // Whole UTF-16 units only: 7 stored bytes give 3 units, 6 bytes copied, and the spare zero
    // unit ends the text.
    std::memcpy(units.data(), raw.data(), length / sizeof(wchar_t) * sizeof(wchar_t));
    const HString narrow = HWideText::narrow(units.data());
    const std::uint32_t bytes = static_cast<std::uint32_t>(narrow.length()) + 1;
    // "abc" stored with its NUL takes 8 bytes, fits the 10 of raw when *size is 4, and needs 4
    // here.
    if (bytes > *size) return false;
    std::memcpy(data, narrow.text() ? narrow.text() : "", bytes);
    *size = bytes;
  } else {
    // Needed because raw is larger than the caller's buffer: with *size 4, a 10-byte binary value
    // is read in full but must not be copied.
    if (length > *size) return false;
    std::memcpy(data, raw.data(), length);
    *size = length;
  }
  *type = valueType;
  return true;
}

void HRegistry::platformSet(Cell* cell, const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
  const HWideText wideName(name);
  if (type == REG_SZ) {
    // The bytes are the Windows-1251 text and its NUL.
    const char* text = static_cast<const char*>(data);
    // A trailing NUL is left out of the conversion: "abc" gives length 3 whether size is 4 or 3,
    // and 8 bytes are stored. Size 0 is tested first, so text[-1] is never read.
    const HWideText value(text,
                          size > 0 && text[size - 1] == '\0' ? static_cast<int>(size) - 1 : static_cast<int>(size));
    RegSetValueExW(cell->handle, wideName.text(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text()),
                   static_cast<DWORD>((value.length() + 1) * sizeof(wchar_t)));
    return;
  }
  RegSetValueExW(cell->handle, wideName.text(), 0, type, static_cast<const BYTE*>(data), size);
}

void HRegistry::platformDeleteValue(Cell* cell, const char* name) {
  RegDeleteValueW(cell->handle, HWideText(name).text());
}
