#include "foundation/io/HRegistry.h"

#include <atomic>
#include <cstring>

#include "foundation/geometry/HOffset.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

namespace {
std::atomic<HRegistry::MakerSource> makerSource{nullptr};
}  // namespace

void HRegistry::setMakerSource(MakerSource source) { makerSource.store(source, std::memory_order_release); }

HRegistryKey::HRegistryKey(const char* name, HandleCell* cell) : name_(strDup(name)), cell_(cell) {}

HRegistryKey::~HRegistryKey() {
  HRegistry::platformClose(cell_);
  delete[] name_;
}

HRegistry::HRegistry() : keys_(HPtrArrayBase::kOwning, 10, 10) {}

// The owning array deletes, and so closes, the keys in list order.
HRegistry::~HRegistry() = default;

HRegistryKey* HRegistry::add(const char* name, HRegistryKey::HandleCell* cell) {
  if (!cell) return nullptr;
  return keys_.add(new HRegistryKey(name, cell));
}

HRegistryKey* HRegistry::openRoot(int root, bool raw) {
  if (root != kCurrentUser && root != kLocalMachine) return nullptr;
  Cell* rootCell = platformOpenRoot(root);
  if (!rootCell || raw) return add(nullptr, rootCell);
  HRegistry::MakerSource source = makerSource.load(std::memory_order_acquire);
  const char* maker = source ? source() : nullptr;
  Cell* makerCell = nullptr;
  if (maker) {
    HStringBuilder path;
    formatString(path, "software\\%s", maker);
    makerCell = platformCreateKey(rootCell, path.text());
  }
  platformClose(rootCell);
  return add(nullptr, makerCell);
}

HRegistryKey* HRegistry::openKey(HRegistryKey* parent, const char* name) {
  if (!parent || !name) return nullptr;
  return add(name, platformCreateKey(parent->cell_, name));
}

HPtrArray<HRegistryKey>* HRegistry::subKeys(HRegistryKey* key) {
  auto* result = new HPtrArray<HRegistryKey>(0, 10, 10);
  if (!key) return result;
  char name[kNameBuffer];
  for (int i = 0; platformEnumKey(key->cell_, i, name, kNameBuffer); ++i) {
    // A subkey that cannot be opened is left out; the enumeration goes on.
    if (HRegistryKey* sub = openKey(key, name)) result->add(sub);
  }
  return result;
}

HPtrArray<HString>* HRegistry::valueNames(HRegistryKey* key) {
  auto* result = new HPtrArray<HString>(HPtrArrayBase::kOwning, 10, 10);
  if (!key) return result;
  char name[kNameBuffer];
  for (int i = 0; platformEnumValue(key->cell_, i, name, kNameBuffer); ++i) result->add(new HString(name));
  return result;
}

int HRegistry::getInt(HRegistryKey* key, const char* name, int defaultValue) {
  if (!key) return defaultValue;
  // Little-endian bytes over the default, so that a short value replaces
  // only its low-order bytes.
  unsigned char bytes[4];
  std::uint32_t word = static_cast<std::uint32_t>(defaultValue);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
  std::uint32_t type = 0;
  std::uint32_t size = sizeof bytes;
  // Only a number is a number: the bytes of a text or a binary block would
  // read as garbage.
  if (!platformQuery(key->cell_, name, &type, bytes, &size) || type != kTypeDword) return defaultValue;
  word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  return static_cast<int>(word);
}

double HRegistry::getDouble(HRegistryKey* key, const char* name, double defaultValue) {
  if (!key) return defaultValue;
  unsigned char bytes[sizeof(double)];
  std::uint32_t type = 0;
  std::uint32_t size = sizeof bytes;
  // A shorter block would mix its bytes into the default's and make a
  // number nobody stored.
  if (!platformQuery(key->cell_, name, &type, bytes, &size) || type != kTypeBinary || size != sizeof bytes)
    return defaultValue;
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

char* HRegistry::getString(HRegistryKey* key, const char* name, const char* defaultText) {
  if (!key) return strDup(defaultText);
  char buffer[kTextBuffer];
  std::uint32_t type = 0;
  std::uint32_t size = kTextBuffer;
  if (!platformQuery(key->cell_, name, &type, buffer, &size) || type != kTypeString) return strDup(defaultText);
  // The stored data need not end in a NUL; the text ends at its first NUL
  // or at the end of the data, whichever comes first.
  std::uint32_t length = 0;
  while (length < size && buffer[length] != '\0') ++length;
  if (length + 1 >= kTextBuffer) return strDup(defaultText);
  buffer[length] = '\0';
  return strDup(buffer);
}

HString HRegistry::getStringTo(HRegistryKey* key, const char* name, const char* defaultText) {
  char* text = getString(key, name, defaultText);
  HString result(text);
  delete[] text;
  return result;
}

HColor HRegistry::getColor(HRegistryKey* key, const char* name, const HColor& defaultColor) {
  return HColor::fromColorRef(static_cast<std::uint32_t>(getInt(key, name, static_cast<int>(defaultColor.colorRef()))));
}

void HRegistry::deleteValue(HRegistryKey* key, const char* name) {
  if (key && name) platformDeleteValue(key->cell_, name);
}

void HRegistry::setInt(HRegistryKey* key, const char* name, int value) {
  if (!key) return;
  std::uint32_t word = static_cast<std::uint32_t>(value);
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
  platformSet(key->cell_, name, kTypeDword, bytes, sizeof bytes);
}

void HRegistry::setDouble(HRegistryKey* key, const char* name, double value) {
  if (!key) return;
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  platformSet(key->cell_, name, kTypeBinary, bytes, sizeof bytes);
}

void HRegistry::setString(HRegistryKey* key, const char* name, const char* value) {
  if (!key) return;
  if (!value) value = "";
  platformSet(key->cell_, name, kTypeString, value, static_cast<std::uint32_t>(std::strlen(value) + 1));
}

void HRegistry::setColor(HRegistryKey* key, const char* name, const HColor& value) {
  setInt(key, name, static_cast<int>(value.colorRef()));
}

// A displacement's values "dx" and "dy" live beside the registry, so that
// geometry needs nothing of io.
void HOffset::read(HRegistry& registry, HRegistryKey* key) {
  dx = registry.getInt(key, "dx", dx);
  dy = registry.getInt(key, "dy", dy);
}

void HOffset::write(HRegistry& registry, HRegistryKey* key) const {
  registry.setInt(key, "dx", dx);
  registry.setInt(key, "dy", dy);
}
