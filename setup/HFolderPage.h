#pragma once

#include "foundation/text/HString.h"
#include "window/forms/HForm.h"

// The second wizard page: the installation folder, typed or chosen with
// Browse. It edits the install target's folder through its address.
class HFolderPage : public HForm {
 public:
  HFolderPage(const char* productName, char** installDirAddress);
  ~HFolderPage() override;

  // Browse: keeps what was typed, asks the shell for a folder and shows the
  // choice; a cancelled choice leaves the field as it was.
  void browse();
  // 1 for a full path (a drive or network share at its start); an empty or
  // relative folder would scatter the files wherever the program happens to
  // run, so it is refused with a message and the page stays.
  int checkFolder();

 private:
  HString productName_;
  char** installDir_;
};
