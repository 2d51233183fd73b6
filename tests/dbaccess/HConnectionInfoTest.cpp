/*
 * Covers how connection settings are taken from a text, kept in the registry and used to open a
 * database. The first two tests need no database: one splits texts of the form
 * driver:user/password@database, the other saves the parts under a registry test key and loads
 * them into a second object. The last one opens the fixture's file again, by text and by explicit
 * parts.
 */
#include "dbaccess/HConnectionInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DriverFixture.h"
#include "foundation/io/HRegistry.h"
#include "tests/support/registryTestArea.h"

namespace {
// Keeps a missing part apart from an empty one: "usual/@..." has the password "", while "oracle:"
// has none at all.
std::string orNull(const char* text) { return text ? text : "(null)"; }
}  // namespace

TEST(HConnectionInfo, ConnectionTexts) {
  struct Case {
    const char* text;
    const char* driver;
    const char* user;
    const char* password;
    const char* database;
  };
  // Driver names come out in upper case, and with several prefixes the last one counts:
  // "a:b:user/pw@d" gives B. A colon after the @ belongs to the database, so "C:" names no driver.
  // Without an @, a blank ends the password and the rest is dropped, as in "scott/tiger base.db".
  const Case cases[] = {
      {"tessel:scott/tiger@base.db", "TESSEL", "scott", "tiger", "base.db"},
      // The database part stays as written: blanks, back-slashes, colons.
      {"READONLY/x@C:\\My Files\\a_b.db", "(null)", "READONLY", "x", "C:\\My Files\\a_b.db"},
      {"usual/@/tmp/a b.db", "(null)", "usual", "", "/tmp/a b.db"},
      {"a:b:user/pw@d", "B", "user", "pw", "d"},
      {"oracle:", "ORACLE", "(null)", "(null)", "(null)"},
      {"scott/tiger", "(null)", "scott", "tiger", "(null)"},
      {"scott/tiger base.db", "(null)", "scott", "tiger", "(null)"},
      {"", "(null)", "(null)", "(null)", "(null)"},
  };
  for (const Case& c : cases) {
    HConnectionInfo info(c.text);
    EXPECT_EQ(orNull(info.driver), c.driver) << c.text;
    EXPECT_EQ(orNull(info.user), c.user) << c.text;
    EXPECT_EQ(orNull(info.password), c.password) << c.text;
    EXPECT_EQ(orNull(info.database), c.database) << c.text;
  }
  EXPECT_STREQ(HConnectionInfo().driver, "ORACLE");
  // Default settings name a driver but no database, and open gives null.
  EXPECT_EQ(HConnectionInfo().open(), nullptr);
}

// The password never reaches the registry.
TEST(HConnectionInfo, SavedAndLoadedWithoutThePassword) {
  RegistryTestArea area;
  HRegistry registry;
  std::string name = std::string(RegistryTestArea::kTestKey) + "\\connection";
  HRegistryKey* key = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), name.c_str());
  ASSERT_NE(key, nullptr);
  HConnectionInfo info("tessel:READONLY/secret@C:\\data\\base.db");
  info.save(registry, key);
  // Looks through the values by whatever names save chose, so a password stored under an
  // unexpected name would be found too.
  std::unique_ptr<HPtrArray<HString>> values(registry.valueNames(key));
  for (int i = 0; i < values->count(); ++i) {
    std::unique_ptr<char[]> value(registry.getString(key, values->at(i)->text(), ""));
    EXPECT_EQ(std::string(value.get()).find("secret"), std::string::npos) << values->at(i)->text();
  }
  HConnectionInfo loaded;
  loaded.load(registry, key);
  EXPECT_STREQ(loaded.driver, "TESSEL");
  EXPECT_STREQ(loaded.database, "C:\\data\\base.db");
  EXPECT_STREQ(loaded.user, "READONLY");
  EXPECT_EQ(loaded.password, nullptr);
  // An empty database value makes load fall back to the default driver, even though TESSEL was
  // loaded from this same key just before.
  registry.setString(key, "database", "");
  loaded.load(registry, key);
  EXPECT_STREQ(loaded.driver, "ORACLE");
}

TEST_F(DriverTest, ConnectionTextOpensTheEngineDatabase) {
  const std::string text = "tessel:usual/@" + path;
  std::unique_ptr<HDatabase> second(desktop.openByConnectionText(text.c_str()));
  ASSERT_NE(second, nullptr);
  // The fixture's connection and this one use the same path and share one open engine database, so
  // the count stays at 1.
  EXPECT_EQ(HTesselDesktop::openDatabases().count(), 1);
  // Here the driver is handed over as an object, so no driver name has to be looked up.
  HConnectionInfo info(new HTesselDesktop(), nullptr, nullptr, path.c_str());
  std::unique_ptr<HDatabase> third(info.open());
  EXPECT_NE(third, nullptr);
}
