#pragma once

class HDatabase;
class HDatabaseDesktop;
class HRegistry;
class HRegistryKey;

// How to reach a database: driver, user, password, database and the
// desktop that opens it. Read from a connection text
// "driver:user/password@database" or from the registry; the password is
// never written to the registry.
class HConnectionInfo {
 public:
  // The default driver "ORACLE", nothing else.
  HConnectionInfo();
  // Takes the desktop over; the texts are copied; no driver.
  HConnectionInfo(HDatabaseDesktop* desktop, const char* user, const char* password, const char* database);
  // Parses the text; no desktop. Whatever was found before a part that does
  // not fit is kept.
  explicit HConnectionInfo(const char* connectionText);
  ~HConnectionInfo();
  HConnectionInfo(const HConnectionInfo&) = delete;
  HConnectionInfo& operator=(const HConnectionInfo&) = delete;

  // The values "database" (the driver), "filename" and "username" of the
  // caller's key; the password becomes null.
  void load(HRegistry& registry, HRegistryKey* key);
  void save(HRegistry& registry, HRegistryKey* key) const;
  // The desktop's open, or null without a desktop.
  HDatabase* open();

  static const char* defaultDriver();

  // Heap texts or null; the driver in upper case.
  char* driver = nullptr;
  char* database = nullptr;
  char* password = nullptr;
  char* user = nullptr;
  HDatabaseDesktop* desktop = nullptr;

 private:
  void parse(const char* text);
  void clearTexts();
};
