// The registry of systems without one: a single file holding both roots,
// read afresh by every operation so that other processes' changes show at
// once, as they do in the Windows registry.
//
// File layout, little-endian:
//   "KREG", u32 format version (1), u32 payload length, u32 CRC-32 of the
//   payload, the payload, nothing after it.
//   payload: the key of HKEY_CURRENT_USER, then that of HKEY_LOCAL_MACHINE.
//   key:     u16 name length, name, u32 value count, values,
//            u32 subkey count, subkeys (in name order).
//   value:   u16 name length, name, u32 type, u32 data length, data.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/io/HRegistry.h"

namespace {

constexpr char kMagic[4] = {'K', 'R', 'E', 'G'};
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::size_t kHeaderSize = 16;
// Far beyond any settings store; a larger file is taken as damage rather
// than read into memory.
constexpr std::size_t kMaxFileSize = 64u << 20;
// The limits Windows puts on key depth and on key and value names.
constexpr std::size_t kMaxDepth = 512;
constexpr std::size_t kMaxKeyName = 255;
constexpr std::size_t kMaxValueName = 16383;

struct Value {
  std::string name;
  std::uint32_t type = 0;
  std::string data;
};

struct Key {
  std::string name;
  std::vector<Value> values;                  // in the order first set
  std::vector<std::unique_ptr<Key>> subkeys;  // in name order
};

struct Store {
  Key roots[2];
};

// The case folding of Windows for ASCII and the letters of Windows-1251.
unsigned char foldUpper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 0xE0) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x90: return 0x80;
    case 0x83: return 0x81;
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9D: return 0x8D;
    case 0x9E: return 0x8E;
    case 0x9F: return 0x8F;
    case 0xA2: return 0xA1;
    case 0xBC: return 0xA3;
    case 0xB4: return 0xA5;
    case 0xB8: return 0xA8;
    case 0xBA: return 0xAA;
    case 0xBF: return 0xAF;
    case 0xB3: return 0xB2;
    case 0xBE: return 0xBD;
    default: return c;
  }
}

int compareNames(const std::string& a, const std::string& b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = foldUpper(static_cast<unsigned char>(a[i]));
    unsigned char y = foldUpper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The index of the first subkey not ordered before name.
std::size_t lowerBound(const Key& key, const std::string& name) {
  std::size_t low = 0, high = key.subkeys.size();
  while (low < high) {
    std::size_t mid = (low + high) / 2;
    if (compareNames(key.subkeys[mid]->name, name) < 0)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

Key* findSubkey(Key& key, const std::string& name) {
  std::size_t i = lowerBound(key, name);
  return i < key.subkeys.size() && compareNames(key.subkeys[i]->name, name) == 0 ? key.subkeys[i].get() : nullptr;
}

Key* addSubkey(Key& key, const std::string& name) {
  std::size_t i = lowerBound(key, name);
  auto sub = std::make_unique<Key>();
  sub->name = name;
  Key* result = sub.get();
  key.subkeys.insert(key.subkeys.begin() + static_cast<std::ptrdiff_t>(i), std::move(sub));
  return result;
}

// The name as compareNames sees it: two names compare equal exactly when
// their folded forms are the same bytes.
std::string foldedName(const std::string& name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(foldUpper(static_cast<unsigned char>(c)));
  return folded;
}

Value* findValue(Key& key, const std::string& name) {
  for (Value& value : key.values)
    if (compareNames(value.name, name) == 0) return &value;
  return nullptr;
}

// --- CRC-32 (IEEE 802.3, reflected), the check that catches damage the
// layout checks let through.

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
  static const auto table = [] {
    std::vector<std::uint32_t> t(256);
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// --- Encoding.

void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void putName(std::string& out, const std::string& name) {
  put16(out, static_cast<std::uint16_t>(name.size()));
  out += name;
}

void encodeKey(std::string& out, const Key& key) {
  putName(out, key.name);
  put32(out, static_cast<std::uint32_t>(key.values.size()));
  for (const Value& value : key.values) {
    putName(out, value.name);
    put32(out, value.type);
    put32(out, static_cast<std::uint32_t>(value.data.size()));
    out += value.data;
  }
  put32(out, static_cast<std::uint32_t>(key.subkeys.size()));
  for (const auto& sub : key.subkeys) encodeKey(out, *sub);
}

// --- Decoding. Every length is checked against what is left before it is
// used, so no input can make the reader run off its buffer.

struct Reader {
  const unsigned char* p;
  std::size_t left;
  const char* fault = nullptr;

  bool take(std::size_t n, const unsigned char** where) {
    if (fault) return false;
    if (n > left) {
      fault = "it ends early";
      return false;
    }
    *where = p;
    p += n;
    left -= n;
    return true;
  }
  bool get16(std::uint32_t* v) {
    const unsigned char* b;
    if (!take(2, &b)) return false;
    *v = b[0] | static_cast<std::uint32_t>(b[1]) << 8;
    return true;
  }
  bool get32(std::uint32_t* v) {
    const unsigned char* b;
    if (!take(4, &b)) return false;
    *v = b[0] | static_cast<std::uint32_t>(b[1]) << 8 | static_cast<std::uint32_t>(b[2]) << 16 |
         static_cast<std::uint32_t>(b[3]) << 24;
    return true;
  }
  bool getBytes(std::size_t n, std::string* out) {
    const unsigned char* b;
    if (!take(n, &b)) return false;
    out->assign(reinterpret_cast<const char*>(b), n);
    return true;
  }
  bool fail(const char* why) {
    if (!fault) fault = why;
    return false;
  }
};

bool decodeKey(Reader& in, Key& key, std::size_t depth) {
  if (depth > kMaxDepth) return in.fail("its keys nest too deep");
  std::uint32_t n;
  if (!in.get16(&n) || !in.getBytes(n, &key.name)) return false;
  // The names must be what the ANSI calls of Windows could have made: a NUL
  // would cut a name short and make it name another key.
  if (depth > 0 && (key.name.empty() || key.name.find('\\') != std::string::npos ||
                    key.name.find('\0') != std::string::npos || key.name.size() > kMaxKeyName))
    return in.fail("a key name is not valid");
  std::uint32_t count;
  if (!in.get32(&count)) return false;
  // A key may hold many values: each name is checked against those before
  // it by hash, not by a walk over all of them.
  std::unordered_set<std::string> names;
  for (std::uint32_t i = 0; i < count; ++i) {
    Value value;
    std::uint32_t size;
    if (!in.get16(&n) || !in.getBytes(n, &value.name) || !in.get32(&value.type) || !in.get32(&size) ||
        !in.getBytes(size, &value.data))
      return false;
    if (value.name.find('\0') != std::string::npos || value.name.size() > kMaxValueName)
      return in.fail("a value name is not valid");
    if (!names.insert(foldedName(value.name)).second) return in.fail("a key holds two values of one name");
    key.values.push_back(std::move(value));
  }
  if (!in.get32(&count)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    auto sub = std::make_unique<Key>();
    if (!decodeKey(in, *sub, depth + 1)) return false;
    if (!key.subkeys.empty() && compareNames(key.subkeys.back()->name, sub->name) >= 0)
      return in.fail("subkeys are repeated or out of order");
    key.subkeys.push_back(std::move(sub));
  }
  return true;
}

std::uint32_t readLe32(const unsigned char* b) {
  return b[0] | static_cast<std::uint32_t>(b[1]) << 8 | static_cast<std::uint32_t>(b[2]) << 16 |
         static_cast<std::uint32_t>(b[3]) << 24;
}

// Null when the bytes are a sound store, else why they are not.
const char* decodeStore(const std::string& bytes, Store& store) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < kHeaderSize || std::memcmp(b, kMagic, sizeof kMagic) != 0) return "it is not a registry file";
  if (readLe32(b + 4) != kFormatVersion) return "its format version is unknown";
  std::uint32_t length = readLe32(b + 8);
  if (length != bytes.size() - kHeaderSize) return "its length does not match its header";
  if (crc32(b + kHeaderSize, length) != readLe32(b + 12)) return "its checksum does not match";
  Reader in{b + kHeaderSize, length};
  for (Key& root : store.roots)
    if (!decodeKey(in, root, 0)) return in.fault;
  if (in.left != 0) return "bytes follow its last key";
  return nullptr;
}

// --- The file.

std::string storePath() {
  const char* explicitPath = std::getenv("KESTRIDE_REGISTRY");
  if (explicitPath && *explicitPath) return explicitPath;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/kestride/registry";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/kestride/registry";
  return std::string();
}

enum class Load { ok, damaged, unreadable };

// A missing file is an empty store. why receives the reason of a failure.
Load loadStore(const std::string& path, Store& store, std::string* why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Load::ok;
    if (why) *why = std::strerror(errno);
    return Load::unreadable;
  }
  std::string bytes;
  struct stat info;
  Load result = Load::ok;
  if (::fstat(fd, &info) != 0) {
    if (why) *why = std::strerror(errno);
    result = Load::unreadable;
  } else if (static_cast<unsigned long long>(info.st_size) > kMaxFileSize) {
    if (why) *why = "it is too large";
    result = Load::damaged;
  } else {
    char chunk[8192];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        if (why) *why = std::strerror(errno);
        result = Load::unreadable;
        break;
      }
      if (n == 0) break;
      bytes.append(chunk, static_cast<std::size_t>(n));
      if (bytes.size() > kMaxFileSize) break;
    }
  }
  ::close(fd);
  if (result != Load::ok) return result;
  if (const char* fault = decodeStore(bytes, store)) {
    store = Store();
    if (why) *why = fault;
    return Load::damaged;
  }
  return Load::ok;
}

// Makes the folders above path that are missing.
bool makeParentFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes a temporary file beside the store and renames it over the store,
// so that readers see the old or the new store, never a part of one.
bool saveStore(const std::string& path, const Store& store) {
  std::string payload;
  for (const Key& root : store.roots) encodeKey(payload, root);
  if (payload.size() + kHeaderSize > kMaxFileSize) return false;
  std::string bytes(kMagic, sizeof kMagic);
  put32(bytes, kFormatVersion);
  put32(bytes, static_cast<std::uint32_t>(payload.size()));
  put32(bytes, crc32(reinterpret_cast<const unsigned char*>(payload.data()), payload.size()));
  bytes += payload;

  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// Holds "<store>.lock" exclusively, so that changes of several threads or
// processes never overwrite each other.
class StoreLock {
 public:
  explicit StoreLock(const std::string& path) {
    if (!makeParentFolders(path)) return;
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    int rc;
    do rc = ::flock(fd_, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

struct HRegistryKey::HandleCell {
  std::string store;
  int root;
  std::vector<std::string> path;  // names below the root
};

namespace {

Key* locate(Store& store, const HRegistryKey::HandleCell& cell) {
  Key* key = &store.roots[cell.root];
  for (const std::string& name : cell.path) {
    key = findSubkey(*key, name);
    if (!key) return nullptr;
  }
  return key;
}

// The key of cell in a freshly read store; null when the store cannot be
// read or the key is gone.
Key* readKey(const HRegistryKey::HandleCell& cell, Store& store) {
  if (loadStore(cell.store, store, nullptr) != Load::ok) return nullptr;
  return locate(store, cell);
}

}  // namespace

HRegistry::Cell* HRegistry::platformOpenRoot(int root) {
  std::string path = storePath();
  if (path.empty()) {
    std::fprintf(stderr, "registry: no store file (set KESTRIDE_REGISTRY or HOME)\n");
    return nullptr;
  }
  Store store;
  std::string why;
  Load result = loadStore(path, store, &why);
  if (result != Load::ok) {
    std::fprintf(stderr, "registry: cannot use %s: %s%s\n", path.c_str(), why.c_str(),
                 result == Load::damaged ? "; it is left untouched until repaired or removed" : "");
    return nullptr;
  }
  return new Cell{path, root, {}};
}

HRegistry::Cell* HRegistry::platformCreateKey(Cell* parent, const char* path) {
  // Empty parts of the path name the key itself, as in RegCreateKeyEx,
  // except a leading one: Windows refuses a path that starts with a
  // backslash, and a name that works here must work there.
  if (path[0] == '\\') return nullptr;
  std::vector<std::string> names;
  std::string text(path);
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\\', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  auto cell = std::make_unique<Cell>(*parent);
  for (const std::string& name : names) {
    if (name.size() > kMaxKeyName) return nullptr;
    cell->path.push_back(name);
  }
  if (cell->path.size() > kMaxDepth) return nullptr;

  Store store;
  if (!readKey(*parent, store)) return nullptr;
  if (locate(store, *cell)) return cell.release();

  StoreLock lock(cell->store);
  if (!lock.held()) return nullptr;
  store = Store();
  Key* key = readKey(*parent, store);
  if (!key) return nullptr;
  for (const std::string& name : names) {
    Key* sub = findSubkey(*key, name);
    key = sub ? sub : addSubkey(*key, name);
  }
  if (!saveStore(cell->store, store)) return nullptr;
  return cell.release();
}

void HRegistry::platformClose(Cell* cell) { delete cell; }

namespace {
bool copyName(const std::string& name, char* out, int capacity) {
  if (name.size() + 1 > static_cast<std::size_t>(capacity)) return false;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return true;
}
}  // namespace

bool HRegistry::platformEnumKey(Cell* cell, int index, char* name, int capacity) {
  Store store;
  Key* key = readKey(*cell, store);
  if (!key || index < 0 || static_cast<std::size_t>(index) >= key->subkeys.size()) return false;
  return copyName(key->subkeys[static_cast<std::size_t>(index)]->name, name, capacity);
}

bool HRegistry::platformEnumValue(Cell* cell, int index, char* name, int capacity) {
  Store store;
  Key* key = readKey(*cell, store);
  if (!key || index < 0 || static_cast<std::size_t>(index) >= key->values.size()) return false;
  return copyName(key->values[static_cast<std::size_t>(index)].name, name, capacity);
}

bool HRegistry::platformQuery(Cell* cell, const char* name, std::uint32_t* type, void* data, std::uint32_t* size) {
  Store store;
  Key* key = readKey(*cell, store);
  if (!key) return false;
  // A null name is the key's default value, whose name is empty.
  Value* value = findValue(*key, name ? name : "");
  if (!value || value->data.size() > *size) return false;
  std::memcpy(data, value->data.data(), value->data.size());
  *type = value->type;
  *size = static_cast<std::uint32_t>(value->data.size());
  return true;
}

void HRegistry::platformSet(Cell* cell, const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
  std::string valueName = name ? name : "";
  if (valueName.size() > kMaxValueName) return;
  StoreLock lock(cell->store);
  if (!lock.held()) return;
  Store store;
  Key* key = readKey(*cell, store);
  if (!key) return;
  Value* value = findValue(*key, valueName);
  if (!value) {
    key->values.push_back(Value{valueName, 0, std::string()});
    value = &key->values.back();
  }
  value->type = type;
  value->data.assign(static_cast<const char*>(data), size);
  saveStore(cell->store, store);
}

void HRegistry::platformDeleteValue(Cell* cell, const char* name) {
  const std::string valueName = name;
  StoreLock lock(cell->store);
  if (!lock.held()) return;
  Store store;
  Key* key = readKey(*cell, store);
  if (!key) return;
  for (auto it = key->values.begin(); it != key->values.end(); ++it) {
    if (compareNames(it->name, valueName) == 0) {
      key->values.erase(it);
      saveStore(cell->store, store);
      return;
    }
  }
}
