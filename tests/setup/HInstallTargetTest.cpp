/*
 * Checks where an installation puts its files and which registry values it writes. A target starts
 * with names only; setInstallDir gives it a folder, and prepare then opens the product key and
 * defines $PROGRAMDIR from that folder. Only after that does applying an HRegistryValueEntry
 * expand its value and store it. Tests that look into the registry declare a RegistryTestArea
 * before the target, so that the target is destroyed before the area.
 */
#include "setup/HInstallTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "setup/HRegistryValueEntry.h"
#include "tests/support/registryTestArea.h"

namespace {
// Below the registry test area's key, so the area removes it.
constexpr const char* kMaker = "MorvantaTest";
constexpr const char* kProduct = "Installed";

// A value under HKEY_CURRENT_USER "Software\<kMaker>\<kProduct>[\subkey]",
// read through a registry list of its own; "(missing)" when absent.
std::string productValue(const char* subkey, const char* name) {
  HRegistry registry;
  std::string path = std::string("Software\\") + kMaker + "\\" + kProduct;
  if (subkey) path += std::string("\\") + subkey;
  HRegistryKey* key = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), path.c_str());
  // getString hands over an array that the caller must free with delete[]. The fallback text marks
  // an absent value, while "(null)" below would show that no text came back.
  std::unique_ptr<char[]> text(registry.getString(key, name, "(missing)"));
  return text ? text.get() : "(null)";
}
}  // namespace

TEST(HInstallTarget, BuiltTargetHasNamesOnlyAndOpensNothing) {
  HInstallTarget target(nullptr, "Morvanta");
  // A null maker stands for the built-in one, Pelorin; the last line of this test shows that a
  // given maker replaces it.
  EXPECT_TRUE(target.maker().equals("Pelorin"));
  EXPECT_TRUE(target.product().equals("Morvanta"));
  EXPECT_EQ(target.installDir(), nullptr);
  EXPECT_FALSE(target.isPrepared());
  EXPECT_EQ(target.productKey(), nullptr);
  EXPECT_EQ(target.registry().keys().count(), 0) << "a cancelled installation opens no key";
  EXPECT_TRUE(HInstallTarget("Other", "Morvanta").maker().equals("Other"));
}

// Every file path is built by filePath: a folder with a final separator
// (a drive root among them) gives the same path as one without, and '%' in
// a folder is text, not a format.
TEST(HInstallTarget, FilePathJoinsFolderAndNameOnce) {
  struct Case {
    const char* folder;
    const char* path;
  };
  // A run of final separators of either kind is dropped before the name is joined on with one
  // backslash, so E:\tools// gives E:\tools\morvanta.exe.
  const Case cases[] = {
      {"C:\\Program Files\\Pelorin\\Morvanta", "C:\\Program Files\\Pelorin\\Morvanta\\morvanta.exe"},
      {"C:\\Program Files\\Pelorin\\Morvanta\\", "C:\\Program Files\\Pelorin\\Morvanta\\morvanta.exe"},
      {"C:\\", "C:\\morvanta.exe"},
      {"D:\\100%s\\%d%n", "D:\\100%s\\%d%n\\morvanta.exe"},
      {"E:\\tools//", "E:\\tools\\morvanta.exe"},
  };
  for (const Case& c : cases) {
    HInstallTarget target(nullptr, "Morvanta");
    target.setInstallDir(c.folder);
    EXPECT_STREQ(target.filePath("morvanta.exe").text(), c.path) << c.folder;
  }
}

TEST(HInstallTarget, FolderPageEditsTheFolderInPlace) {
  HInstallTarget target(nullptr, "Morvanta");
  target.setInstallDir("C:\\first");
  // This is the address of the target's own pointer, not of a copy. Whoever edits through it must
  // free the old array with delete[] and leave one made with new[]. filePath reads the pointer at
  // each call, so the next path already uses the new folder.
  char** folder = target.installDirAddress();
  delete[] * folder;
  *folder = new char[8]{'D', ':', '\\', 'n', 'e', 'w', '\0'};
  EXPECT_STREQ(target.installDir(), "D:\\new");
  EXPECT_STREQ(target.filePath("license.txt").text(), "D:\\new\\license.txt");
}

TEST(HRegistryValueEntry, ValuesAreExpandedUnderTheProductKey) {
  RegistryTestArea area;
  HInstallTarget target(kMaker, kProduct);
  target.setInstallDir("C:\\Default");
  // The folder page changes the folder after construction; prepare takes
  // the folder as it is then.
  target.setInstallDir("C:\\Chosen 100%s\\");
  target.prepare();
  ASSERT_TRUE(target.isPrepared());
  ASSERT_NE(target.productKey(), nullptr);

  struct Case {
    const char* subkey;
    const char* name;
    const char* value;
    const char* stored;
  };
  // The folder replaces $PROGRAMDIR wherever it occurs, without its final backslash. A letter
  // right after the name does not prevent it: $PROGRAMDIRx becomes the folder followed by x. The
  // name must match in case and in full, so $programdir and $PROGRAM stay as they are.
  const Case cases[] = {
      // The configuration's value: the separators stay as they come.
      {nullptr, "defaultfile", "$PROGRAMDIR/morvanta.mvq", "C:\\Chosen 100%s/morvanta.mvq"},
      {nullptr, "language", "ENGLISH", "ENGLISH"},
      {nullptr, "twice", "$PROGRAMDIR\t$PROGRAMDIR\r\n $PROGRAMDIRx",
       "C:\\Chosen 100%s\tC:\\Chosen 100%s\r\n C:\\Chosen 100%sx"},
      {nullptr, "other case", "$programdir $PROGRAM", "$programdir $PROGRAM"},
      {"Settings\\Paths", "help", "$PROGRAMDIR\\morvanta.chm", "C:\\Chosen 100%s\\morvanta.chm"},
  };
  // All the values are written before the first is read back, so a later entry that disturbed an
  // earlier one, in the product key or a subkey, would show.
  for (const Case& c : cases) HRegistryValueEntry(c.subkey, c.name, c.value).apply(target);
  for (const Case& c : cases) EXPECT_EQ(productValue(c.subkey, c.name), c.stored) << c.name;
}

TEST(HRegistryValueEntry, DriveRootFolderNamesTheInstalledFile) {
  RegistryTestArea area;
  HInstallTarget target(kMaker, kProduct);
  // Even a drive root loses its final backslash in the macro, which becomes C: here. The slash in
  // the value then supplies the only separator.
  target.setInstallDir("C:\\");
  target.prepare();
  HRegistryValueEntry(nullptr, "defaultfile", "$PROGRAMDIR/morvanta.mvq").apply(target);
  EXPECT_EQ(productValue(nullptr, "defaultfile"), "C:/morvanta.mvq");
}

TEST(HRegistryValueEntry, UnpreparedTargetGetsNothing) {
  RegistryTestArea area;
  HInstallTarget target(kMaker, kProduct);
  target.setInstallDir("C:\\x");
  // Without prepare, apply must return without opening a key itself; the key count of zero below
  // checks this apart from the missing values.
  HRegistryValueEntry(nullptr, "defaultfile", "$PROGRAMDIR/morvanta.mvq").apply(target);
  HRegistryValueEntry("sub", "value", "text").apply(target);
  EXPECT_EQ(target.registry().keys().count(), 0);
  EXPECT_EQ(productValue(nullptr, "defaultfile"), "(missing)");
  EXPECT_EQ(productValue("sub", "value"), "(missing)");
}

TEST(HInstallTarget, SecondPrepareTakesTheNewFolder) {
  RegistryTestArea area;
  HInstallTarget target(kMaker, kProduct);
  target.setInstallDir("C:\\one");
  target.prepare();
  target.setInstallDir("C:\\two");
  // The second prepare has to replace the macro defined by the first. Were the old definition
  // kept, the value would still name C:\one.
  target.prepare();
  HRegistryValueEntry(nullptr, "defaultfile", "$PROGRAMDIR/morvanta.mvq").apply(target);
  EXPECT_EQ(productValue(nullptr, "defaultfile"), "C:\\two/morvanta.mvq");
  EXPECT_STREQ(target.macros().find("$PROGRAMDIR"), "C:\\two");
}

TEST(HInstallTarget, OnlyAFolderWithItsDriveOrShareIsAFullPath) {
  struct Case {
    const char* folder;
    bool full;
  };
  // A full path needs a letter, a colon and a separator, or two separators followed by a server
  // name. C:Morvanta fails because it depends on the current folder of drive C, and three leading
  // backslashes fail because the server name is empty.
  const Case cases[] = {
      {"C:\\Program Files\\Pelorin\\Morvanta", true},
      {"c:/tools", true},
      {"D:\\", true},
      {"\\\\server\\share\\Morvanta", true},
      {nullptr, false},
      {"", false},
      {"Morvanta", false},
      {"..\\Morvanta", false},
      {"\\Pelorin\\Morvanta", false},  // the default when Program Files is unknown
      {"C:Morvanta", false},
      {"C:", false},
      {"\\\\", false},
      {"\\\\\\share", false},
      {"1:\\x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HInstallTarget::isFullPath(c.folder), c.full) << (c.folder ? c.folder : "(null)");
}
