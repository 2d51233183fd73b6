/*
 * Builds the type list of a file chooser, turns it into the NUL-separated filter text of the
 * dialog, and afterwards completes the chosen name. The all-files entry sits at index 0 of the
 * list, and both the preselected filter and the extension step count on that position, so one and
 * the same list has to serve all these calls.
 */
#include "window/forms/fileDialogFilter.h"

#include "foundation/io/HDocTypeList.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/langText.h"

HDocTypeList* fileDialogTypes(int mode, const HValueArray& codes) {
  HDocTypeList* types = docTypes().makeFilter(codes, (mode & 3) == kFileOpen);
  types->insertAt(0, new HDocType(0, HString(langText("All files", "Все файлы")), "*", nullptr));
  return types;
}

std::string fileDialogFilter(const HDocTypeList& types) {
  std::string filter;
  for (int i = 0; i < types.count(); ++i) {
    const HDocType* type = types.at(i);
    std::string patterns;
    const HPtrArray<char>& extensions = type->extensions();
    for (int e = 0; e < extensions.count(); ++e) {
      if (e > 0) patterns += ';';
      patterns += "*.";
      patterns += extensions.at(e);
    }
    // A type named "Text" with the extensions txt and log gives "Text (*.txt;*.log)", NUL,
    // "*.txt;*.log", NUL. The NULs are appended as single characters, because a string literal
    // would end at its first NUL and add nothing.
    if (type->name().text()) filter += type->name().text();
    filter += " (" + patterns + ")";
    filter += '\0';
    filter += patterns;
    filter += '\0';
  }
  filter += '\0';
  return filter;
}

int fileDialogFilterIndex(const HDocTypeList& types) { return types.count() < 2 ? 1 : 2; }

void applyFilterExtension(HFileName& name, const HDocTypeList& types, int filterIndex) {
  int chosen = filterIndex - 1;
  // The filter index is 1-based, so filter 2 is list index 1. Index 0 is "All files" and has no
  // extension to give; an index outside the list also leaves the name alone.
  if (chosen <= 0 || chosen >= types.count()) return;
  const HPtrArray<char>& extensions = types.at(chosen)->extensions();
  if (extensions.count() == 0) return;
  // Only the last component counts: a dot in a folder name is no extension.
  char* present = name.parts(HFileName::kExtension);
  bool hasExtension = present && present[0];
  delete[] present;
  if (!hasExtension) name.setExtension(extensions.at(0));
}
