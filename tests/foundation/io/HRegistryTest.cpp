/*
 * Writes registry values through HRegistry and checks what comes back, including wrong types,
 * missing values, null keys, long names and threads writing at once. Each test declares a
 * RegistryTestArea before its registries, so the registries are destroyed first and the area last.
 * Keys are plain pointers obtained from a registry and are not deleted here, while the lists and
 * text buffers it hands out go into unique_ptr. To prove that a value reached the store rather
 * than an object in memory, some tests write through one HRegistry and read through another.
 */
#include "foundation/io/HRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/geometry/HOffset.h"
#include "foundation/process/HProgram.h"
#include "tests/support/registryTestArea.h"

// Writes values of any type and size, as other programs may have stored them.
struct HRegistryTestAccess {
  // Passes type and size on unchecked, which the typed setters give no way to do: a number of two
  // bytes, say, or a text without its NUL. The size counts bytes, and the key must not be null
  // because its cell is read here.
  static void setRaw(HRegistryKey* key, const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
    HRegistry::platformSet(key->cell_, name, type, data, size);
  }
  static constexpr std::uint32_t kString = HRegistry::kTypeString;
  static constexpr std::uint32_t kBinary = HRegistry::kTypeBinary;
  static constexpr std::uint32_t kDword = HRegistry::kTypeDword;
};

namespace {
using Raw = HRegistryTestAccess;

// A root that can't be opened gives null, and openKey turns a null parent into null again, so
// callers need to check just the final result.
HRegistryKey* openTestKey(HRegistry& registry) {
  return registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), RegistryTestArea::kTestKey);
}

// Keeps the array's order, which the tests compare. Every key must have a name: a root's name() is
// null and can't be made into a std::string.
std::vector<std::string> names(const HPtrArray<HRegistryKey>& keys) {
  std::vector<std::string> result;
  for (int i = 0; i < keys.count(); ++i) result.push_back(keys.at(i)->name());
  return result;
}

std::vector<std::string> names(const HPtrArray<HString>& values) {
  std::vector<std::string> result;
  for (int i = 0; i < values.count(); ++i) result.push_back(values.at(i)->text());
  return result;
}

// The caller owns the char array that getString returns, so it is freed here with delete[]. A null
// result becomes "<null>", which keeps it apart from an empty text.
std::string stringValue(HRegistry& registry, HRegistryKey* key, const char* name, const char* defaultText) {
  std::unique_ptr<char[]> text(registry.getString(key, name, defaultText));
  return text ? text.get() : "<null>";
}
}  // namespace

TEST(HRegistry, OpenRootAcceptsOnlyTheTwoRoots) {
  RegistryTestArea area;
  HRegistry registry;
  EXPECT_EQ(registry.openRoot(2, false), nullptr);
  EXPECT_EQ(registry.openRoot(-1, true), nullptr);
  // A refused root must leave no key object behind in the registry.
  EXPECT_EQ(registry.keys().count(), 0);
  HRegistryKey* root = registry.openRoot(HRegistry::kCurrentUser, true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), nullptr);
  EXPECT_NE(registry.openRoot(HRegistry::kLocalMachine, true), nullptr);
  EXPECT_EQ(registry.keys().count(), 2);
}

// With false as second argument, openRoot gives the maker's key below "software" instead of the
// bare root. Its name is null like a root's, so the test recognises it by the child that
// "software" lists afterwards.
TEST(HRegistry, OpenRootCreatesTheMakersKey) {
  std::unique_ptr<HProgram> ownProgram;
  // The maker's name comes from the current program. One is made here if none exists, and it must
  // live until the end of the test.
  if (!currentProgram()) ownProgram = std::make_unique<HProgram>("RegistryTest");
  const std::string maker = currentProgram()->info()->maker();
  RegistryTestArea area;  // after the program: it cleans up the maker's key it sees

  HRegistry registry;
  HRegistryKey* software = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), "software");
  ASSERT_NE(software, nullptr);
  std::unique_ptr<HPtrArray<HRegistryKey>> before(registry.subKeys(software));

  // The maker's key may exist already from earlier use, so the expected growth depends on this:
  // five children become six if it was absent and stay five if it was there.
  bool listedBefore = false;
  for (const std::string& name : names(*before)) listedBefore = listedBefore || name == maker;

  HRegistryKey* makerKey = registry.openRoot(HRegistry::kCurrentUser, false);
  ASSERT_NE(makerKey, nullptr);
  EXPECT_EQ(makerKey->name(), nullptr);
  std::unique_ptr<HPtrArray<HRegistryKey>> after(registry.subKeys(software));
  bool listedAfter = false;
  for (const std::string& name : names(*after)) listedAfter = listedAfter || name == maker;
  EXPECT_TRUE(listedAfter) << maker;
  EXPECT_EQ(after->count(), before->count() + (listedBefore ? 0 : 1));
}

// The first registry is gone before the second opens the key, so the values read below come from
// the store.
TEST(HRegistry, ValuesReadBackThroughANewRegistry) {
  RegistryTestArea area;
  {
    HRegistry registry;
    HRegistryKey* key = openTestKey(registry);
    ASSERT_NE(key, nullptr);
    registry.setInt(key, "int", -123456789);
    registry.setDouble(key, "double", 2.5e-300);
    registry.setString(key, "string", "Морванта settings");
    // A null text is stored as an empty one. It therefore reads back as "" and not as the default,
    // unlike a value that was never written.
    registry.setString(key, "null", nullptr);
    registry.setColor(key, "color", colorOrange);
    // Only the colour number is stored, so the mark that makes it "none" is lost and it reads back
    // as black.
    registry.setColor(key, "none", colorNone);
    registry.setInt(key, "replaced", 1);
    // Writing under an existing name replaces the type along with the data; otherwise the text
    // would be refused on reading.
    registry.setString(key, "replaced", "now a text");
  }
  HRegistry registry;
  HRegistryKey* key = openTestKey(registry);
  EXPECT_EQ(registry.getInt(key, "int", 0), -123456789);
  EXPECT_EQ(registry.getDouble(key, "double", 0), 2.5e-300);
  EXPECT_EQ(stringValue(registry, key, "string", nullptr), "Морванта settings");
  EXPECT_EQ(stringValue(registry, key, "null", "default"), "");
  EXPECT_TRUE(registry.getColor(key, "color", colorBlue).equals(colorOrange));
  EXPECT_TRUE(registry.getColor(key, "none", colorBlue).equals(colorBlack));
  EXPECT_EQ(stringValue(registry, key, "replaced", nullptr), "now a text");
  EXPECT_EQ(registry.getStringTo(key, "string", nullptr).text(), std::string("Морванта settings"));
}

TEST(HRegistry, MissingValuesAndNullKeysGiveDefaults) {
  RegistryTestArea area;
  HRegistry registry;
  HRegistryKey* key = openTestKey(registry);
  ASSERT_NE(key, nullptr);
  // A null key has to behave like a key without the value. The cast is needed because a braced
  // list of a pointer and a bare nullptr has no single element type.
  for (HRegistryKey* k : {key, static_cast<HRegistryKey*>(nullptr)}) {
    EXPECT_EQ(registry.getInt(k, "missing", 42), 42);
    EXPECT_EQ(registry.getDouble(k, "missing", 1.5), 1.5);
    EXPECT_EQ(stringValue(registry, k, "missing", "dflt"), "dflt");
    EXPECT_EQ(stringValue(registry, k, "missing", nullptr), "<null>");
    EXPECT_TRUE(registry.getStringTo(k, "missing", nullptr).isEmpty());
    EXPECT_TRUE(registry.getColor(k, "missing", colorTeal).equals(colorTeal));
    // A flagged default comes back as the real colour its COLORREF names.
    EXPECT_TRUE(registry.getColor(k, "missing", colorNone).equals(colorBlack));
  }
  // Taken before the calls with a null key, to show at the end that none of them added a key
  // object.
  const int opened = registry.keys().count();
  registry.setInt(nullptr, "x", 1);
  registry.setString(nullptr, "x", "y");
  EXPECT_EQ(registry.openKey(nullptr, "x"), nullptr);
  // A null key gives an empty list, not a null pointer, so callers can use the result without a
  // check.
  std::unique_ptr<HPtrArray<HRegistryKey>> subKeys(registry.subKeys(nullptr));
  std::unique_ptr<HPtrArray<HString>> valueNames(registry.valueNames(nullptr));
  EXPECT_EQ(subKeys->count(), 0);
  EXPECT_EQ(valueNames->count(), 0);
  EXPECT_TRUE(valueNames->isOwning());
  EXPECT_EQ(registry.keys().count(), opened);
}

TEST(HRegistry, ReadsCheckTheStoredType) {
  RegistryTestArea area;
  HRegistry registry;
  HRegistryKey* key = openTestKey(registry);
  ASSERT_NE(key, nullptr);
  registry.setString(key, "text", "5");
  // The bytes in memory are 44 43 42 41, all printable letters. A text read that ignored the type
  // would return them instead of the default.
  registry.setInt(key, "dword", 0x41424344);
  registry.setDouble(key, "binary", 3.25);
  const unsigned char four[4] = {1, 2, 3, 4};
  // Four bytes are the right size for an int but have the wrong type, and the right type for a
  // double but are too few.
  Raw::setRaw(key, "binary4", Raw::kBinary, four, sizeof four);
  // These bytes are 0x1234 in little-endian order. The default 0xAABBCCDD lies in memory as DD CC
  // BB AA; the first two bytes are overwritten, giving 34 12 BB AA, which is 0xAABB1234.
  const unsigned char two[2] = {0x34, 0x12};
  Raw::setRaw(key, "dword2", Raw::kDword, two, sizeof two);

  // A text is no number, however short.
  EXPECT_EQ(registry.getInt(key, "text", -1), -1);
  EXPECT_EQ(registry.getInt(key, "binary4", -1), -1);
  EXPECT_EQ(registry.getInt(key, "binary", -1), -1);
  // A short number replaces the default's low-order bytes only.
  EXPECT_EQ(registry.getInt(key, "dword2", static_cast<int>(0xAABBCCDD)), static_cast<int>(0xAABB1234));
  EXPECT_EQ(registry.getDouble(key, "dword", -1.0), -1.0);
  EXPECT_EQ(registry.getDouble(key, "text", -1.0), -1.0);
  EXPECT_EQ(registry.getDouble(key, "binary4", -1.0), -1.0);
  EXPECT_EQ(registry.getDouble(key, "binary", -1.0), 3.25);
  EXPECT_EQ(stringValue(registry, key, "dword", "dflt"), "dflt");
  EXPECT_EQ(stringValue(registry, key, "binary", "dflt"), "dflt");
  // Colours are stored as numbers, so a text under the name gives the default colour.
  EXPECT_TRUE(registry.getColor(key, "text", colorRed).equals(colorRed));
}

TEST(HRegistry, TextsEndWithTheirDataAndLongOnesReadAsMissing) {
  RegistryTestArea area;
  HRegistry registry;
  HRegistryKey* key = openTestKey(registry);
  ASSERT_NE(key, nullptr);
  // Stored without a NUL: what follows in the read buffer is not the text's.
  Raw::setRaw(key, "bare", Raw::kString, "abc", 3);
  // One byte short of 512, and stored without a NUL. Adding the NUL brings it to the size that is
  // refused.
  const std::string bareFull(511, 'b');
  Raw::setRaw(key, "bareFull", Raw::kString, bareFull.data(), 511);
  // The explicit length keeps the NUL in the middle. Six counts a, b, NUL, c, d and the literal's
  // own closing NUL; reading stops at the first NUL and gives "ab".
  const std::string inner("ab\0cd", 6);
  Raw::setRaw(key, "inner", Raw::kString, inner.data(), 6);
  // With its NUL this takes 511 bytes, the longest that still reads back. The next text takes 512
  // and is treated as missing, not cut short.
  registry.setString(key, "fits", std::string(510, 'x').c_str());
  registry.setString(key, "full", std::string(511, 'y').c_str());
  registry.setString(key, "long", std::string(2000, 'z').c_str());

  EXPECT_EQ(stringValue(registry, key, "bare", "dflt"), "abc");
  EXPECT_EQ(stringValue(registry, key, "inner", "dflt"), "ab");
  EXPECT_EQ(stringValue(registry, key, "fits", "dflt"), std::string(510, 'x'));
  // 512 bytes with the NUL, stored with it or not, count as too long.
  EXPECT_EQ(stringValue(registry, key, "full", "dflt"), "dflt");
  EXPECT_EQ(stringValue(registry, key, "bareFull", "dflt"), "dflt");
  EXPECT_EQ(stringValue(registry, key, "long", "dflt"), "dflt");
}

TEST(HRegistry, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  RegistryTestArea area;
  HRegistry registry;
  HRegistryKey* key = openTestKey(registry);
  ASSERT_NE(key, nullptr);
  registry.setInt(registry.openKey(key, "Gui"), "Width", 640);
  // Opens the same key and replaces the same value, so 640 becomes 800 and no second entry appears
  // in the lists below.
  registry.setInt(registry.openKey(key, "GUI"), "WIDTH", 800);
  EXPECT_EQ(registry.getInt(registry.openKey(key, "gui"), "width", 0), 800);

  std::unique_ptr<HPtrArray<HRegistryKey>> subKeys(registry.subKeys(key));
  EXPECT_EQ(names(*subKeys), std::vector<std::string>{"Gui"});
  std::unique_ptr<HPtrArray<HString>> values(registry.valueNames(registry.openKey(key, "gui")));
  EXPECT_EQ(names(*values), std::vector<std::string>{"Width"});
}

TEST(HRegistry, SubKeysOpenEveryChildInNameOrder) {
  RegistryTestArea area;
  HRegistry registry;
  HRegistryKey* key = openTestKey(registry);
  ASSERT_NE(key, nullptr);
  // One path makes the keys between.
  registry.setInt(registry.openKey(key, "columns\\name"), "width", 120);
  // Created after "name", so the order date, name, url expected below is that of the names and not
  // of creation.
  registry.openKey(key, "columns\\date");
  registry.openKey(key, "columns\\url");
  HRegistryKey* columns = registry.openKey(key, "columns");
  // Windows takes no path that starts with a backslash; nor does the store.
  EXPECT_EQ(registry.openKey(key, "\\columns"), nullptr);
  // Counted once "columns" is open, so that the growth below comes from subKeys alone.
  const int opened = registry.keys().count();

  std::unique_ptr<HPtrArray<HRegistryKey>> subKeys(registry.subKeys(columns));
  // The key objects stay with the registry; deleting the list leaves them usable.
  EXPECT_FALSE(subKeys->isOwning());
  EXPECT_EQ(names(*subKeys), (std::vector<std::string>{"date", "name", "url"}));
  // subKeys adds a key object for each child, even though all three had been opened by path
  // before.
  EXPECT_EQ(registry.keys().count(), opened + 3);
  EXPECT_EQ(registry.getInt(subKeys->at(1), "width", 0), 120);
}

TEST(HRegistry, EnumerationStopsAtANameTooLongForItsBuffer) {
  RegistryTestArea area;
  HRegistry registry;
  HRegistryKey* key = openTestKey(registry);
  ASSERT_NE(key, nullptr);
  // Longer than the enumeration's buffer and sorted between "m" and "z". Listing the subkeys ends
  // there, so "z" is missing although it exists.
  const std::string longName(200, 'n');
  for (const char* name : {"m", longName.c_str(), "z"}) {
    registry.openKey(key, name);
    registry.setInt(key, name, 1);
  }
  std::unique_ptr<HPtrArray<HRegistryKey>> subKeys(registry.subKeys(key));
  EXPECT_EQ(names(*subKeys), std::vector<std::string>{"m"});
  std::unique_ptr<HPtrArray<HString>> values(registry.valueNames(key));
  // For values only the first name and the 128-character limit are fixed; the test leaves open
  // whether "z" follows.
  ASSERT_GE(values->count(), 1);
  EXPECT_EQ(values->at(0)->text(), std::string("m"));
  for (const std::string& name : names(*values)) EXPECT_LT(name.size(), 129u);
}

// Each thread has its own HRegistry, so what they share is the store. A write that loses another
// thread's value shows up in the count or in a default of -1.
TEST(HRegistry, ThreadsWritingAtOnceKeepEveryValue) {
  RegistryTestArea area;
  constexpr int kThreads = 3;
  constexpr int kValues = 15;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      HRegistry registry;
      HRegistryKey* key = openTestKey(registry);
      // With i below 100, t * 100 + i differs for each value: v2_14 holds 214. A value stored
      // under the wrong name is thus noticed.
      for (int i = 0; i < kValues; ++i)
        registry.setInt(key, ("v" + std::to_string(t) + "_" + std::to_string(i)).c_str(), t * 100 + i);
    });
  }
  for (std::thread& thread : threads) thread.join();
  HRegistry registry;
  HRegistryKey* key = openTestKey(registry);
  std::unique_ptr<HPtrArray<HString>> values(registry.valueNames(key));
  // Three threads with fifteen values each make 45.
  EXPECT_EQ(values->count(), kThreads * kValues);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kValues; ++i)
      EXPECT_EQ(registry.getInt(key, ("v" + std::to_string(t) + "_" + std::to_string(i)).c_str(), -1), t * 100 + i);
}

TEST(HRegistry, OffsetsKeepTheirValuesAsDefaults) {
  RegistryTestArea area;
  HRegistry registry;
  // If the test key can't be opened, this is null as well, so the one check below covers both
  // steps.
  HRegistryKey* key = registry.openKey(openTestKey(registry), "offset");
  ASSERT_NE(key, nullptr);
  HOffset missing(3, -4);
  // read() takes the offset's present numbers as defaults, so with nothing stored they stay
  // unchanged.
  missing.read(registry, key);
  EXPECT_EQ(missing.dx, 3);
  EXPECT_EQ(missing.dy, -4);
  HOffset(12, -34).write(registry, key);
  HOffset read;
  read.read(registry, key);
  EXPECT_EQ(read.dx, 12);
  EXPECT_EQ(read.dy, -34);
  EXPECT_EQ(registry.getInt(key, "dx", 0), 12);
}
