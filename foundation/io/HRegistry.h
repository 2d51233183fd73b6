#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/geometry/HColor.h"
#include "foundation/text/HString.h"

// One key opened through an HRegistry. It is closed only by the registry
// object that opened it, and is valid as long as that object lives.
class HRegistryKey {
 public:
  ~HRegistryKey();
  HRegistryKey(const HRegistryKey&) = delete;
  HRegistryKey& operator=(const HRegistryKey&) = delete;

  // The subkey name it was opened with; null for a root key.
  const char* name() const { return name_; }

  // The platform's open key: HRegistry_win32.cpp and HRegistry_posix.cpp
  // define it.
  struct HandleCell;

 private:
  friend class HRegistry;
  friend struct HRegistryTestAccess;
  HRegistryKey(const char* name, HandleCell* cell);

  char* name_;
  HandleCell* cell_;
};

// A short-lived list of open registry keys. Make one on the stack, open the
// maker's root key ("software\<maker>" of the current program) and the
// subkeys needed, read and write typed values; destroying it closes every
// key it opened, in the order they were opened.
//
// Every operation on a null key does nothing: gets give their defaults and
// sets are dropped, so settings code runs unchanged when a key cannot be
// opened. Stored formats: integers and colours REG_DWORD (a colour as its
// COLORREF, a flagged colour as 0), doubles 8-byte REG_BINARY, texts REG_SZ
// with their NUL.
//
// On Windows this is the system registry. Elsewhere it is a file of the
// library's own with the same behaviour for everything used here: key and
// value names compare case-insensitively (ASCII and Windows-1251 Cyrillic)
// and keep the case they were made with, value types are kept, subkeys
// enumerate in case-insensitive name order and values in the order they
// were first set. The file is $KESTRIDE_REGISTRY when that is set, else
// $XDG_CONFIG_HOME/kestride/registry, else $HOME/.config/kestride/registry;
// missing folders are made on the first write. Every change rewrites the
// file as a temporary beside it that is then renamed over it, under an
// exclusive lock on "<file>.lock", so a crash leaves the old or the new
// store and never a half-written one. A file that does not check out (its
// layout, lengths or CRC-32) is never overwritten: opening a root key fails
// with a message on standard error naming the file, until it is repaired
// or removed.
class HRegistry {
 public:
  static constexpr int kCurrentUser = 0;   // HKEY_CURRENT_USER
  static constexpr int kLocalMachine = 1;  // HKEY_LOCAL_MACHINE

  // Names the maker whose key roots openRoot, or null when there is none.
  // The program object installs it (io stands below the process layer, so
  // the registry asks rather than knows).
  using MakerSource = const char* (*)();
  static void setMakerSource(MakerSource source);

  HRegistry();
  ~HRegistry();
  HRegistry(const HRegistry&) = delete;
  HRegistry& operator=(const HRegistry&) = delete;

  // raw false: creates or opens "software\<maker>" of the current program
  // under the root (null when there is no current program); raw true: a new
  // handle to the root key itself. Null for another root code or when the
  // platform refuses.
  HRegistryKey* openRoot(int root, bool raw);
  // Creates or opens the subkey of parent; the name may be a path with
  // backslashes. Null when parent is null or the platform refuses.
  HRegistryKey* openKey(HRegistryKey* parent, const char* name);
  // Every subkey, opened through openKey, in enumeration order; stops at the
  // first name of more than 128 characters. The caller owns the array (it
  // does not own the keys, the registry does); empty for a null key.
  HPtrArray<HRegistryKey>* subKeys(HRegistryKey* key);
  // The names of the key's values, as subKeys reads them; an owning array
  // that the caller deletes; empty for a null key.
  HPtrArray<HString>* valueNames(HRegistryKey* key);

  // A REG_DWORD value; one shorter than 4 bytes replaces only the low-order
  // bytes of the default. Any other type or size gives the default.
  int getInt(HRegistryKey* key, const char* name, int defaultValue);
  // An 8-byte REG_BINARY value, else the default.
  double getDouble(HRegistryKey* key, const char* name, double defaultValue);
  // A new heap copy of a REG_SZ value of at most 510 characters (a value
  // without its NUL ends where its data ends), else a copy of the default
  // (null for null). The caller frees it with delete[].
  char* getString(HRegistryKey* key, const char* name, const char* defaultText);
  HString getStringTo(HRegistryKey* key, const char* name, const char* defaultText);
  // getInt with the default's COLORREF (0 for a flagged one); the result is
  // always a real colour.
  HColor getColor(HRegistryKey* key, const char* name, const HColor& defaultColor);

  // The platform's result is not reported.
  void setInt(HRegistryKey* key, const char* name, int value);
  void setDouble(HRegistryKey* key, const char* name, double value);
  // A null text is stored as "".
  void setString(HRegistryKey* key, const char* name, const char* value);
  void setColor(HRegistryKey* key, const char* name, const HColor& value);
  // Removes the value; a missing one is no error.
  void deleteValue(HRegistryKey* key, const char* name);

  // The keys opened so far, in opening order.
  const HPtrArray<HRegistryKey>& keys() const { return keys_; }

 private:
  friend class HRegistryKey;
  friend struct HRegistryTestAccess;

  // Value types as Windows numbers them; the file store keeps the same codes.
  static constexpr std::uint32_t kTypeString = 1;  // REG_SZ
  static constexpr std::uint32_t kTypeBinary = 3;  // REG_BINARY
  static constexpr std::uint32_t kTypeDword = 4;   // REG_DWORD

  // Name buffers of the enumerations, in characters with the NUL.
  static constexpr int kNameBuffer = 129;
  // The text buffer of getString, in bytes with the NUL.
  static constexpr std::uint32_t kTextBuffer = 512;

  HRegistryKey* add(const char* name, HRegistryKey::HandleCell* cell);

  // The platform seam; everything above it is portable.
  using Cell = HRegistryKey::HandleCell;
  static Cell* platformOpenRoot(int root);
  static Cell* platformCreateKey(Cell* parent, const char* path);
  static void platformClose(Cell* cell);
  // False when there is no entry at index or its name needs more than
  // capacity bytes with the NUL.
  static bool platformEnumKey(Cell* cell, int index, char* name, int capacity);
  static bool platformEnumValue(Cell* cell, int index, char* name, int capacity);
  // Copies the value into data when it fits *size bytes, setting *type and
  // *size; false when it is missing or does not fit.
  static bool platformQuery(Cell* cell, const char* name, std::uint32_t* type, void* data, std::uint32_t* size);
  static void platformSet(Cell* cell, const char* name, std::uint32_t type, const void* data, std::uint32_t size);
  static void platformDeleteValue(Cell* cell, const char* name);

  HPtrArray<HRegistryKey> keys_;
};
