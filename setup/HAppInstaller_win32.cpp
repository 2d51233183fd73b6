/*
 * Configures an installation without carrying it out: the constructor fills the base class's
 * lists, and run works through them later. The carried files are existing objects that are only
 * pointed at, while the entries made with new pass to lists that own them.
 */
#include "setup/HAppInstaller.h"

#include "foundation/text/HStringBuilder.h"
#include "setup/HRegistryValueEntry.h"
#include "setup/payload/payloadFiles.h"

namespace {
HString productText(const char* format, const char* product) {
  HStringBuilder builder;
  formatString(builder, format, product);
  return builder.toString();
}
}  // namespace

HAppInstaller::HAppInstaller(const char* product, const char* documentExtension, const char* dictionaryExtension)
    : HInstaller(product, nullptr) {
  // The order of copying and of the log's file records.
  payloadFiles().add(&payloadMainProgram);
  payloadFiles().add(&payloadHelp);
  payloadFiles().add(&payloadDictionary);
  payloadFiles().add(&payloadLicense);
  payloadFiles().add(&payloadProject);
  // These calls give two files their roles and do not add to the copying list; the main program is
  // in it already.
  setUninstallerFile(&payloadUninstaller);
  setMainProgramFile(&payloadMainProgram);
  loadLicenseText(payloadLicense);

  // The name is taken from the target, so the texts below agree with its folder and registry key.
  // Each productText result lasts until the end of its statement, and the pointer from text() must
  // not be kept longer.
  const char* name = target().product().text();
  shortcuts().add(new HShortcutEntry(productText("%s", name).text(), &payloadMainProgram, nullptr));
  shortcuts().add(new HShortcutEntry(productText("%s help", name).text(), &payloadHelp, nullptr));
  shortcuts().add(new HShortcutEntry(productText("%s license", name).text(), &payloadLicense, nullptr));
  shortcuts().add(
      new HShortcutEntry(productText("Uninstall %s", name).text(), &payloadUninstaller, "-u uninstall.dat"));

  // For a product named Demo the type keys are "Demo.Base" and "Demo.Dictionary", with icons 0 and
  // 1 of the icon file.
  documentTypes().add(new HDocumentTypeEntry(documentExtension, productText("%s.Base", name).text(),
                                             productText("%s document repository", name).text(), 0));
  documentTypes().add(new HDocumentTypeEntry(dictionaryExtension, productText("%s.Dictionary", name).text(),
                                             productText("%s dictionary", name).text(), 1));

  HString projectName;
  payloadProject.name(projectName);
  // The macro stays unexpanded here because the user can still change the folder in the wizard.
  registryValues().add(
      new HRegistryValueEntry(nullptr, "defaultfile", productText("$PROGRAMDIR/%s", projectName.text()).text()));
}

HAppInstaller::~HAppInstaller() = default;
