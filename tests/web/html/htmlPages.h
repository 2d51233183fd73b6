/*
 * Puts a page where a test can load it, in a new memory source or in a file written byte for byte.
 */
#pragma once

#include <cstring>
#include <fstream>
#include <string>

#include "web/document/HMemorySource.h"
#include "web/net/HUrl.h"

// A page held in memory under the URL.
inline HMemorySource* pageSource(const char* url, const std::string& page) {
  // Returned as a raw pointer; nothing here deletes it.
  auto* source = new HMemorySource(HUrl(url), 4096);
  source->memoryStream().write(page.data(), static_cast<int>(page.size()));
  return source;
}

inline void writePage(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
