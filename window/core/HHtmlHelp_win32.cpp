#include "window/core/HHtmlHelp.h"

HHtmlHelp& HHtmlHelp::instance() {
  static HHtmlHelp help;
  return help;
}

HHtmlHelp::HHtmlHelp() : library_(LoadLibraryA("hhctrl.ocx")) {
  if (library_) show_ = reinterpret_cast<Show>(reinterpret_cast<void*>(GetProcAddress(library_, "HtmlHelpA")));
}

HHtmlHelp::~HHtmlHelp() {
  if (library_) FreeLibrary(library_);
}

void HHtmlHelp::show(HWND owner, const char* file, UINT command) {
  if (show_ && file) show_(owner, file, command, 0);
}
