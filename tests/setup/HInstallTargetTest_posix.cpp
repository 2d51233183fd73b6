#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "setup/HInstallTarget.h"
#include "setup/HRegistryValueEntry.h"
#include "tests/support/TempFolder.h"

namespace {
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// A registry that cannot be opened (here a store file that does not check
// out) leaves the product key null: the values are silently not written,
// and the store is left as it was.
TEST(HRegistryValueEntry, NothingIsWrittenWithoutAProductKey) {
  TempFolder temp;
  std::string store = temp.file("registry");
  std::ofstream(store, std::ios::binary) << "not a registry store";
  const char* saved = std::getenv("KESTRIDE_REGISTRY");
  std::string savedStore = saved ? saved : "";
  setenv("KESTRIDE_REGISTRY", store.c_str(), 1);
  {
    HInstallTarget target("MorvantaTest", "Installed");
    target.setInstallDir("/opt/MorvantaTest");
    target.prepare();
    EXPECT_TRUE(target.isPrepared()) << "the macros are ready even so";
    EXPECT_EQ(target.productKey(), nullptr);
    HRegistryValueEntry(nullptr, "defaultfile", "$PROGRAMDIR/morvanta.mvq").apply(target);
    HRegistryValueEntry("Sub", "language", "ENGLISH").apply(target);
  }
  EXPECT_EQ(readFile(store), "not a registry store");
  if (saved)
    setenv("KESTRIDE_REGISTRY", savedStore.c_str(), 1);
  else
    unsetenv("KESTRIDE_REGISTRY");
}
