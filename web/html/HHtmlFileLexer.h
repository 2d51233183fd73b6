#pragma once

#include <memory>

#include "web/html/HHtmlLexer.h"

class HTabExpandingReader;

// A lexer over a file of its own, read with its tabs expanded.
class HHtmlFileLexer : public HHtmlLexer {
 public:
  explicit HHtmlFileLexer(const char* path);
  ~HHtmlFileLexer() override;

 private:
  std::unique_ptr<HTabExpandingReader> reader_;
};
