#pragma once

#include <memory>

// The registry tests' own corner. Natively the registry is pointed at a fresh
// store file for the test's lifetime. Under Windows the test key
// HKEY_CURRENT_USER\software\MorvantaTest is deleted before and after, and so
// is the current program's maker key when the test made it.
class RegistryTestArea {
 public:
  RegistryTestArea();
  ~RegistryTestArea();
  RegistryTestArea(const RegistryTestArea&) = delete;
  RegistryTestArea& operator=(const RegistryTestArea&) = delete;

  // Below HKEY_CURRENT_USER.
  static constexpr const char* kTestKey = "software\\MorvantaTest";

  // Windows only: deletes a key of the current user with all below it.
  static void deleteCurrentUserTree(const char* path);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
