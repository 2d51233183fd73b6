#pragma once

#include <cstdint>
#include <string>

class HDocTypeList;
class HFileName;
class HValueArray;

// The modes of the file chooser (low two bits of its mode word).
constexpr int kFileOpen = 0;
constexpr int kFileSave = 1;
constexpr int kFileCreate = 2;
constexpr int kFileOpenToo = 3;

// The types a file chooser offers: "All files" (extension "*") first, then
// the requested types, folded into one entry per category when opening.
// The caller owns the list.
HDocTypeList* fileDialogTypes(int mode, const HValueArray& codes);

// The dialog's filter text: for each type its name with its patterns in
// parentheses, NUL, the patterns, NUL; one more NUL at the end.
std::string fileDialogFilter(const HDocTypeList& types);

// The 1-based filter preselected: the first document type when there is
// one, else "All files".
int fileDialogFilterIndex(const HDocTypeList& types);

// A chosen name without extension gets the first extension of the filter
// the user had selected, unless that was "All files".
void applyFilterExtension(HFileName& name, const HDocTypeList& types, int filterIndex);
