// The file store that stands in for the Windows registry natively.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/io/HRegistry.h"
#include "tests/support/TempFolder.h"

namespace {
// Sets or clears environment variables for one test and puts them back.
class Environment {
 public:
  // A variable that was unset is removed again, not set to an empty string, since getenv tells the
  // two apart.
  ~Environment() {
    for (auto& [name, saved] : saved_) {
      if (saved.first)
        setenv(name.c_str(), saved.second.c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  void set(const char* name, const char* value) {
    // Only the first change of a name saves the old value; a second one would otherwise save the
    // test's own value and restore that.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = {old != nullptr, old ? old : ""};
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }

 private:
  std::map<std::string, std::pair<bool, std::string>> saved_;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The standard reflected CRC-32, computed bit by bit over the bytes from the given index to the
// end. The callers below pass 16, the size of the store's header, because the checksum lies in the
// header and covers only what follows. With it they can give an altered store a matching checksum.
std::uint32_t crc32(const std::string& bytes, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

// A store with a little of everything: nested keys, the three value types.
std::string makeStore(const std::string& path) {
  // KESTRIDE_REGISTRY must already name this path, because the registry finds its file through the
  // environment and not through the argument.
  HRegistry registry;
  HRegistryKey* root = registry.openRoot(HRegistry::kCurrentUser, true);
  // One call opens the whole path and creates the keys that are missing.
  HRegistryKey* gui = registry.openKey(root, "software\\Pelorin\\Morvanta\\gui");
  registry.setInt(gui, "width", 640);
  registry.setDouble(gui, "zoom", 1.25);
  registry.setString(registry.openKey(root, "software\\Pelorin\\Morvanta"), "language", "RUSSIAN");
  registry.setInt(registry.openRoot(HRegistry::kLocalMachine, true), "machine", 1);
  // Read while the registry still exists: each set call has already written the file.
  return readFile(path);
}

// Opens every key below the root and reads every value, as settings code
// would, to make the store's reader walk all of it.
void walk(HRegistry& registry, HRegistryKey* key, int depth) {
  // A damaged store can yield a null root or deep nesting; both end the recursion here.
  if (!key || depth > 8) return;
  // The list belongs to the caller, and so does the text from getString below.
  std::unique_ptr<HPtrArray<HString>> values(registry.valueNames(key));
  for (int i = 0; i < values->count(); ++i) {
    registry.getInt(key, values->at(i)->text(), 0);
    delete[] registry.getString(key, values->at(i)->text(), nullptr);
  }
  std::unique_ptr<HPtrArray<HRegistryKey>> subKeys(registry.subKeys(key));
  for (int i = 0; i < subKeys->count(); ++i) walk(registry, subKeys->at(i), depth + 1);
}
}  // namespace

TEST(HRegistryStore, FileLocation) {
  TempFolder folder;
  const std::string home = folder.file("home");
  const std::string config = folder.file("config");
  // Only the home directory is created here; the store has to make config and the kestride folders
  // itself.
  std::filesystem::create_directory(home);
  struct Case {
    const char* store;
    const char* config;
    const char* home;
    std::string expected;
  };
  const std::string explicitStore = folder.file("chosen.reg");
  // The explicit name wins over both directories, and an empty name counts as unset. A relative
  // XDG_CONFIG_HOME is passed over, so the third case falls back to .config under the home
  // directory.
  const Case cases[] = {
      {explicitStore.c_str(), config.c_str(), home.c_str(), explicitStore},
      {nullptr, config.c_str(), home.c_str(), config + "/kestride/registry"},
      {"", "relative/ignored", home.c_str(), home + "/.config/kestride/registry"},
  };
  for (const Case& c : cases) {
    Environment environment;
    environment.set("KESTRIDE_REGISTRY", c.store);
    environment.set("XDG_CONFIG_HOME", c.config);
    environment.set("HOME", c.home);
    HRegistry registry;
    registry.setInt(registry.openRoot(HRegistry::kCurrentUser, true), "here", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(c.expected)) << c.expected;
  }
  Environment none;
  none.set("KESTRIDE_REGISTRY", nullptr);
  none.set("XDG_CONFIG_HOME", nullptr);
  none.set("HOME", nullptr);
  HRegistry registry;
  testing::internal::CaptureStderr();
  // With none of the three variables there is nowhere to store: the root is null, and the message
  // names the variable that would help.
  EXPECT_EQ(registry.openRoot(HRegistry::kCurrentUser, true), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("KESTRIDE_REGISTRY"), std::string::npos);
}

TEST(HRegistryStore, WritesReplaceTheWholeFile) {
  TempFolder folder;
  Environment environment;
  const std::string path = folder.file("registry");
  environment.set("KESTRIDE_REGISTRY", path.c_str());
  HRegistry registry;
  HRegistryKey* root = registry.openRoot(HRegistry::kCurrentUser, true);
  EXPECT_FALSE(std::filesystem::exists(path)) << "opening alone writes nothing";
  HRegistryKey* key = registry.openKey(root, "software\\MorvantaTest");
  for (int i = 0; i < 5; ++i) registry.setInt(key, "counter", i);
  EXPECT_EQ(readFile(path).substr(0, 4), "KREG");
  // The temporary files were renamed into place: only the store and its
  // lock remain.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("")))
    files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"registry", "registry.lock"}));
  // A second registry reads the file afresh and finds the last value, 4, under a key name in
  // another case.
  HRegistry other;
  EXPECT_EQ(other.getInt(other.openKey(other.openRoot(HRegistry::kCurrentUser, true), "SOFTWARE\\morvantatest"),
                         "counter", -1),
            4);
}

// Other programs change the store too: each write holds the lock while it
// reads, changes and replaces the file, so no process loses another's values.
TEST(HRegistryStore, ProcessesWritingAtOnceKeepEveryValue) {
  TempFolder folder;
  Environment environment;
  environment.set("KESTRIDE_REGISTRY", folder.file("registry").c_str());
  constexpr int kValues = 25;
  // Builds its own registry, so no registry object crosses the fork and the two processes meet
  // only at the file and its lock.
  auto writeValues = [](char process) {
    HRegistry registry;
    HRegistryKey* key = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), "software\\Shared");
    for (int i = 0; i < kValues; ++i) registry.setInt(key, (std::string(1, process) + std::to_string(i)).c_str(), i);
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    writeValues('c');
    // _exit skips the destructors and exit handlers that the child inherited; they are left to the
    // parent, which still needs the folder.
    _exit(0);
  }
  writeValues('p');
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  HRegistry registry;
  HRegistryKey* key = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), "software\\Shared");
  std::unique_ptr<HPtrArray<HString>> values(registry.valueNames(key));
  // Names c0 to c24 and p0 to p24 never collide, so 50 is reached only when no write was lost.
  EXPECT_EQ(values->count(), 2 * kValues);
  for (char process : {'c', 'p'})
    for (int i = 0; i < kValues; ++i)
      EXPECT_EQ(registry.getInt(key, (std::string(1, process) + std::to_string(i)).c_str(), -1), i) << process << i;
}

TEST(HRegistryStore, CyrillicNamesIgnoreCase) {
  TempFolder folder;
  Environment environment;
  environment.set("KESTRIDE_REGISTRY", folder.file("registry").c_str());
  HRegistry registry;
  HRegistryKey* root = registry.openRoot(HRegistry::kCurrentUser, true);
  registry.setString(registry.openKey(root, "Ключ Ёлки"), "Имя", "first");
  // Ё and ё lie outside the main run of Russian letters in Unicode, and their distance is 0x50
  // instead of 0x20, so they need a case rule of their own.
  EXPECT_EQ(registry.getStringTo(registry.openKey(root, "КЛЮЧ ёЛКИ"), "иМЯ", nullptr).text(), std::string("first"));
  std::unique_ptr<HPtrArray<HRegistryKey>> subKeys(registry.subKeys(root));
  // One key means that the second spelling opened the first key; the name keeps the spelling it
  // was created with.
  ASSERT_EQ(subKeys->count(), 1);
  EXPECT_STREQ(subKeys->at(0)->name(), "Ключ Ёлки");
}

TEST(HRegistryStore, DamagedFileFailsClearlyAndIsKept) {
  TempFolder folder;
  Environment environment;
  const std::string path = folder.file("registry");
  environment.set("KESTRIDE_REGISTRY", path.c_str());
  const std::string good = makeStore(path);
  ASSERT_GT(good.size(), 16u);

  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x20;
  std::string newVersion = good;
  newVersion[4] = 9;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a store", "[HKEY_CURRENT_USER\\software]\n"},
      {"cut short", good.substr(0, good.size() - 1)},
      {"cut in the header", good.substr(0, 10)},
      {"a byte after the end", good + "x"},
      {"a flipped bit", flipped},
      {"an unknown version", newVersion},
  };
  for (const Case& c : cases) {
    // Opened while the file is still good; the end of each pass puts the good bytes back for the
    // next.
    HRegistry before;
    HRegistryKey* openEarlier =
        before.openKey(before.openRoot(HRegistry::kCurrentUser, true), "software\\Pelorin\\Morvanta\\gui");
    ASSERT_NE(openEarlier, nullptr);
    writeFile(path, c.bytes);

    HRegistry registry;
    testing::internal::CaptureStderr();
    EXPECT_EQ(registry.openRoot(HRegistry::kCurrentUser, true), nullptr) << c.what;
    EXPECT_EQ(registry.openRoot(HRegistry::kCurrentUser, false), nullptr) << c.what;
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(path), std::string::npos) << c.what << ": " << message;
    // A key opened before the damage neither reads garbage nor writes over
    // what is left of the file.
    EXPECT_EQ(before.getInt(openEarlier, "width", -1), -1) << c.what;
    before.setInt(openEarlier, "width", 1024);
    before.openKey(openEarlier, "new");
    EXPECT_EQ(readFile(path), c.bytes) << c.what;

    writeFile(path, good);
    // The key opened earlier works again once the file is whole, so a failed read must not leave
    // it unusable.
    EXPECT_EQ(before.getInt(openEarlier, "width", -1), 640) << c.what;
  }
}

TEST(HRegistryStore, CorruptedContentWithAValidChecksumIsReadSafely) {
  TempFolder folder;
  Environment environment;
  const std::string path = folder.file("registry");
  environment.set("KESTRIDE_REGISTRY", path.c_str());
  const std::string good = makeStore(path);
  // Each byte after the header is overwritten in turn with three values. The first 16 bytes stay
  // intact but for the checksum, so the reader cannot reject the store by its header and has to
  // parse the damaged content.
  for (std::size_t at = 16; at < good.size(); ++at) {
    for (unsigned char damage : {0x00, 0x7F, 0xFF}) {
      std::string bytes = good;
      bytes[at] = static_cast<char>(damage);
      std::uint32_t crc = crc32(bytes, 16);
      // The checksum is stored at bytes 12 to 15, lowest byte first.
      for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<char>(crc >> (8 * i));
      writeFile(path, bytes);
      HRegistry registry;
      testing::internal::CaptureStderr();
      walk(registry, registry.openRoot(HRegistry::kCurrentUser, true), 0);
      walk(registry, registry.openRoot(HRegistry::kLocalMachine, true), 0);
      testing::internal::GetCapturedStderr();
      EXPECT_EQ(readFile(path), bytes) << "reading wrote at byte " << at;
    }
  }
}

namespace {
// A store whose key "many" holds the given value names, each an Int of its
// index: the one value that the registry writes is repeated by hand, since
// writing them one by one rewrites the file each time.
std::string storeWithValues(const std::string& path, const std::vector<std::string>& names) {
  HRegistry registry;
  registry.setInt(registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), "many"), "v", 0);
  std::string bytes = readFile(path);
  // A key record starts with a 2-byte name length, the name and a 4-byte value count, lowest byte
  // first: 2 + 4 + 4 = 10 bytes here. The zeros inside are why the length is passed.
  const std::string keyName("\x04\x00many\x01\x00\x00\x00", 10);
  const std::size_t at = bytes.find(keyName);
  if (at == std::string::npos) return std::string();
  const std::size_t valueAt = at + keyName.size();
  // name (2 + 1 bytes), type, size, 4 data bytes
  const std::size_t valueSize = 3 + 4 + 4 + 4;
  const std::string one = bytes.substr(valueAt, valueSize);
  std::string values;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The length counts bytes, not letters: Имя is 6 bytes in UTF-8 and gives 06 00.
    values += static_cast<char>(names[i].size() & 0xFF);
    values += static_cast<char>(names[i].size() >> 8);
    values += names[i];
    // Type and size are copied from the value the registry wrote.
    values += one.substr(3, 8);
    for (int b = 0; b < 4; ++b) values += static_cast<char>((i >> (8 * b)) & 0xFF);
  }
  std::uint32_t count = static_cast<std::uint32_t>(names.size());
  // Offset 6 skips the name length and the name. For 20000 values the bytes are 20 4E 00 00.
  for (int b = 0; b < 4; ++b) bytes[at + 6 + static_cast<std::size_t>(b)] = static_cast<char>(count >> (8 * b));
  bytes.replace(valueAt, valueSize, values);
  std::uint32_t length = static_cast<std::uint32_t>(bytes.size() - 16);
  // Taken after the body is complete; the length and checksum set below lie in the first 16 bytes,
  // which it does not cover.
  std::uint32_t crc = crc32(bytes, 16);
  for (int b = 0; b < 4; ++b) {
    bytes[8 + static_cast<std::size_t>(b)] = static_cast<char>(length >> (8 * b));
    bytes[12 + static_cast<std::size_t>(b)] = static_cast<char>(crc >> (8 * b));
  }
  return bytes;
}
}  // namespace

// Tens of thousands of values in one key are read as quickly as many keys:
// the check for a repeated value name does not compare each name with every
// earlier one. Names that differ only in case are still one name.
TEST(HRegistryStore, KeyWithManyValues) {
  TempFolder folder;
  Environment environment;
  const std::string path = folder.file("registry");
  environment.set("KESTRIDE_REGISTRY", path.c_str());
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) names.push_back("value" + std::to_string(i));
  const std::string bytes = storeWithValues(path, names);
  ASSERT_FALSE(bytes.empty());
  writeFile(path, bytes);
  {
    HRegistry registry;
    HRegistryKey* key = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), "many");
    EXPECT_EQ(registry.getInt(key, "value0", -1), 0);
    EXPECT_EQ(registry.getInt(key, "VALUE19999", -1), 19999);
    // Another spelling must replace value7 rather than add a name, and leave its neighbour alone.
    registry.setInt(key, "Value7", 70);
    EXPECT_EQ(registry.getInt(key, "value7", -1), 70);
    EXPECT_EQ(registry.getInt(key, "value8", -1), 8);
  }
  // storeWithValues looks for a key with exactly one value, so it has to start without the old
  // store.
  std::remove(path.c_str());

  struct Case {
    const char* what;
    std::vector<std::string> names;
    bool sound;
  };
  const Case cases[] = {
      {"two names in one case", {"a", "b", "a"}, false},
      {"Latin letters of two cases", {"Width", "x", "wIDTH"}, false},
      {"Cyrillic letters of two cases", {"Имя", "ИМЯ"}, false},
      {"names alike but for a letter", {"Имя", "Име", "ab", "abc"}, true},
  };
  for (const Case& c : cases) {
    const std::string store = storeWithValues(path, c.names);
    ASSERT_FALSE(store.empty()) << c.what;
    writeFile(path, store);
    HRegistry registry;
    testing::internal::CaptureStderr();
    HRegistryKey* key = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), "many");
    // A repeated name must make the read fail, whether the key is null or the value is missing;
    // otherwise the last name holds its index, 3 for the four names of the last case.
    int found = key ? registry.getInt(key, c.names.back().c_str(), -1) : -1;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(found, c.sound ? static_cast<int>(c.names.size()) - 1 : -1) << c.what;
    EXPECT_EQ(readFile(path), store) << c.what;
    std::remove(path.c_str());
  }
}
