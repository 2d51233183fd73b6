/*
 * Loads hhctrl.ocx and passes requests to its HtmlHelpW function, with the file name converted to
 * wide characters. If the library or the function is not found, show_ stays null and show does
 * nothing.
 */
#include "window/core/HHtmlHelp.h"

#include "foundation/text/HWideText.h"

HHtmlHelp& HHtmlHelp::instance() {
  static HHtmlHelp help;
  return help;
}

HHtmlHelp::HHtmlHelp() : library_(LoadLibraryA("hhctrl.ocx")) {
  if (library_) show_ = reinterpret_cast<Show>(reinterpret_cast<void*>(GetProcAddress(library_, "HtmlHelpW")));
}

HHtmlHelp::~HHtmlHelp() {
  if (library_) FreeLibrary(library_);
}

void HHtmlHelp::show(HWND owner, const char* file, UINT command) {
  if (show_ && file) show_(owner, HWideText(file).text(), command, 0);
}
