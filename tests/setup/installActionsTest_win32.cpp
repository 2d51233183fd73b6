/*
 * Checks, on Windows itself, what the installation leaves in the system: registry values,
 * shortcuts and a document type. Each entry object holds what is to be written, and its apply,
 * create or registerWith writes it for a target, a shell folder or a program path. The results are
 * read back with the helpers stringValue and readShellLink, not through the entries that wrote
 * them.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "foundation/io/HShellManager.h"
#include "setup/HDocumentTypeEntry.h"
#include "setup/HInstallTarget.h"
#include "setup/HRegistryValueEntry.h"
#include "setup/HShortcutEntry.h"
#include "setup/payload/payloadFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/registryTestArea.h"
#include "tests/support/shellTestReads.h"

TEST(HInstallTarget, DefaultFolderIsMakerAndProductInProgramFiles) {
  HInstallTarget target(nullptr, "Morvanta");
  target.setInstallDir("C:\\previous");
  target.useDefaultInstallDir();
  // The earlier folder is replaced, not kept as a preference. The expected text spells out
  // C:\Program Files, so the test holds only where the system has that folder there.
  EXPECT_STREQ(target.installDir(), "C:\\Program Files\\Pelorin\\Morvanta");
}

TEST(HRegistryValueEntry, WritesRegSzValuesUnderTheProductKeyOfTheCurrentUser) {
  RegistryTestArea area;
  HInstallTarget target("MorvantaTest", "Installed");
  target.setInstallDir("C:\\Program Files\\MorvantaTest\\Installed");
  target.prepare();
  HRegistryValueEntry(nullptr, "defaultfile", "$PROGRAMDIR/morvanta.mvq").apply(target);
  HRegistryValueEntry(nullptr, "language", "RUSSIAN").apply(target);
  // A null value is accepted and reads back as an empty string below.
  HRegistryValueEntry("Deeper", "empty", nullptr).apply(target);
  std::string key = "Software\\MorvantaTest\\Installed";
  EXPECT_EQ(stringValue(HKEY_CURRENT_USER, key, "defaultfile"),
            "C:\\Program Files\\MorvantaTest\\Installed/morvanta.mvq");
  EXPECT_EQ(stringValue(HKEY_CURRENT_USER, key, "language"), "RUSSIAN");
  EXPECT_EQ(stringValue(HKEY_CURRENT_USER, key + "\\Deeper", "empty"), "");
}

// The shortcut points at the installed file, in the same place whether the
// folder was given with a final backslash or not, and starts there.
TEST(HShortcutEntry, LinksTheInstalledFile) {
  TempFolder temp;
  HShellManager& shell = HShellManager::instance();
  // The temporary folder serves as the program group, so each link is found there under its title
  // with .lnk added.
  HShellFolder* group = shell.addFolder(temp.path().c_str());
  struct Case {
    const char* title;
    HEmbeddedFile* file;
    const char* arguments;
    bool finalBackslash;
  };
  const Case cases[] = {
      {"Morvanta", &payloadMainProgram, nullptr, false},
      {"Morvanta help", &payloadHelp, nullptr, true},
      {"Uninstall Morvanta", &payloadUninstaller, "-u uninstall.dat", true},
  };
  // The %s must come through as plain text; a path used as a format string would be mangled.
  std::string folder = temp.path() + "\\Morvanta 100%s";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  for (const Case& c : cases) {
    HInstallTarget target(nullptr, "Morvanta");
    HString name;
    c.file->name(name);
    // An empty file under the payload's own name gives the link something to point at; its handle
    // is closed at once because only the file's presence matters.
    CloseHandle(CreateFileA((folder + "\\" + name.text()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    target.setInstallDir((folder + (c.finalBackslash ? "\\" : "")).c_str());
    HShortcutEntry entry(c.title, c.file, c.arguments);
    ASSERT_TRUE(entry.create(shell, group, target)) << c.title;
    LinkContents link;
    ASSERT_TRUE(readShellLink(temp.file(c.title) + ".lnk", link)) << c.title;
    EXPECT_EQ(link.path, folder + "\\" + name.text()) << c.title;
    EXPECT_EQ(link.arguments, c.arguments ? c.arguments : "") << c.title;
    // The working directory ends in one backslash in either case, whether or not the folder was
    // given with one.
    EXPECT_EQ(link.workingDirectory, folder + "\\") << c.title;
  }
  HInstallTarget target(nullptr, "Morvanta");
  target.setInstallDir("C:\\x");
  // With no group to put the link in, or no file for it to point at, create reports false.
  EXPECT_FALSE(HShortcutEntry("No group", &payloadLicense, nullptr).create(shell, nullptr, target));
  EXPECT_FALSE(HShortcutEntry("No file", nullptr, nullptr).create(shell, group, target));
}

TEST(HDocumentTypeEntry, RegistersTypeDescriptionAndIcon) {
  // These keys go into HKEY_CLASSES_ROOT, outside any test area, so unique names keep them apart
  // from real registrations.
  std::string extension = unique("mvqtest");
  std::string typeKey = unique("MorvantaTest.Base");
  HDocumentTypeEntry entry(extension.c_str(), typeKey.c_str(), "Morvanta document repository", 1);
  ASSERT_TRUE(entry.registerWith(HShellManager::instance(), "C:\\Program Files\\Pelorin\\Morvanta\\morvanta.exe"));
  // A null name reads a key's default value. The extension was given without its dot, which
  // registerWith adds; its key names the type key, and that one holds the description.
  EXPECT_EQ(stringValue(HKEY_CLASSES_ROOT, "." + extension, nullptr), typeKey);
  EXPECT_EQ(stringValue(HKEY_CLASSES_ROOT, typeKey, nullptr), "Morvanta document repository");
  EXPECT_EQ(stringValue(HKEY_CLASSES_ROOT, typeKey + "\\DefaultIcon", nullptr),
            "C:\\Program Files\\Pelorin\\Morvanta\\morvanta.exe,1");
  // The test removes both key trees itself. The checks above are EXPECTs, which carry on after a
  // mismatch, so a wrong value does not keep the removal from running.
  EXPECT_TRUE(deleteKeyTree(HKEY_CLASSES_ROOT, ("." + extension).c_str()));
  EXPECT_TRUE(deleteKeyTree(HKEY_CLASSES_ROOT, typeKey.c_str()));
}
