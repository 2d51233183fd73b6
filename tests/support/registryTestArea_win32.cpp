/*
 * Clears the test key on both ends of the object's life, and remembers at construction whether the
 * maker key was there, so that the destructor removes only one that appeared in between.
 */
#include <windows.h>

#include <string>

#include "foundation/process/HProgram.h"
#include "tests/support/registryTestArea.h"

namespace {
// RegDeleteKey takes only keys without subkeys, so the tree goes leaves first.
void deleteTree(HKEY parent, const char* name) {
  HKEY key;
  if (RegOpenKeyExA(parent, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  char child[256];
  for (;;) {
    // Reset on each pass, because the call overwrites it with the length of the name found.
    DWORD length = sizeof child;
    // Index 0 each time: deleting a child moves the next one down to it.
    if (RegEnumKeyExA(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    deleteTree(key, child);
  }
  // Closed first, since a deleted key lingers until its last handle closes.
  RegCloseKey(key);
  RegDeleteKeyA(parent, name);
}

bool keyExists(const std::string& path) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::string makerKey() {
  HProgram* program = currentProgram();
  return std::string("software\\") + (program ? program->info()->maker() : "Pelorin");
}
}  // namespace

struct RegistryTestArea::State {
  std::string makerKey;
  bool makerKeyExisted;
};

void RegistryTestArea::deleteCurrentUserTree(const char* path) { deleteTree(HKEY_CURRENT_USER, path); }

RegistryTestArea::RegistryTestArea() : state_(std::make_unique<State>()) {
  deleteTree(HKEY_CURRENT_USER, kTestKey);
  state_->makerKey = makerKey();
  state_->makerKeyExisted = keyExists(state_->makerKey);
}

RegistryTestArea::~RegistryTestArea() {
  deleteTree(HKEY_CURRENT_USER, kTestKey);
  if (!state_->makerKeyExisted) deleteTree(HKEY_CURRENT_USER, state_->makerKey.c_str());
}
