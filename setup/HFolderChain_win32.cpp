#include <windows.h>

#include <string>
#include <vector>

#include "foundation/text/HWideText.h"
#include "setup/HFolderChain.h"

// The deepest folders of a chain that reached the path limit lie beyond it:
// only the wide functions, given the full name with the "\\?\" prefix that
// lifts the limit, can reach them.
bool HFolderChain::platformRemoveEmptyFolder(const std::string& path) {
  HWideText name(path.c_str());
  const DWORD size = GetFullPathNameW(name.text(), 0, nullptr, nullptr);
  if (size == 0) return false;
  std::vector<wchar_t> full(size + 1, 0);
  if (GetFullPathNameW(name.text(), size + 1, full.data(), nullptr) == 0) return false;
  std::wstring target(full.data());
  const bool prefixed = target.compare(0, 4, L"\\\\?\\") == 0;
  const bool network = !prefixed && target.compare(0, 2, L"\\\\") == 0;
  if (network)
    target = L"\\\\?\\UNC\\" + target.substr(2);
  else if (!prefixed)
    target = L"\\\\?\\" + target;
  return RemoveDirectoryW(target.c_str()) != 0;
}
