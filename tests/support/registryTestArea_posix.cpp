/*
 * Redirects the registry store through the environment for the object's lifetime and puts the
 * earlier setting back afterwards.
 */
#include <cstdlib>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/registryTestArea.h"

struct RegistryTestArea::State {
  TempFolder folder;
  // Tells a variable set to empty from one not set; savedStore is empty in both cases.
  bool hadStore = false;
  std::string savedStore;
};

RegistryTestArea::RegistryTestArea() : state_(std::make_unique<State>()) {
  if (const char* saved = std::getenv("KESTRIDE_REGISTRY")) {
    state_->hadStore = true;
    state_->savedStore = saved;
  }
  setenv("KESTRIDE_REGISTRY", state_->folder.file("registry").c_str(), 1);
}

RegistryTestArea::~RegistryTestArea() {
  if (state_->hadStore)
    setenv("KESTRIDE_REGISTRY", state_->savedStore.c_str(), 1);
  else
    unsetenv("KESTRIDE_REGISTRY");
}
