/*
 * Turns a path into the absolute text by which opens of one file are matched, and compares two
 * such texts byte by byte, so case counts.
 */
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbaccess/engine/HOpenDatabase.h"

HString HOpenDatabase::fullPathOf(const char* path) {
  if (!path || !*path) return HString();
  std::string whole;
  if (path[0] != '/') {
    std::vector<char> directory(4096);
    if (::getcwd(directory.data(), directory.size())) whole = directory.data();
    whole += '/';
  }
  whole += path;
  // Resolved by the text alone: the file need not exist yet.
  std::vector<std::string> parts;
  // In "/data", the path "../x/./a.db" becomes "/data/../x/./a.db" and ends as "/x/a.db". Empty
  // parts from doubled slashes vanish, and ".." at the root is ignored.
  std::size_t at = 0;
  while (at <= whole.size()) {
    std::size_t end = whole.find('/', at);
    if (end == std::string::npos) end = whole.size();
    const std::string part = whole.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return HString(out.empty() ? "/" : out.c_str());
}

bool HOpenDatabase::samePath(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }
