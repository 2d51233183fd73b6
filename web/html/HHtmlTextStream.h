#pragma once

#include <memory>

#include "foundation/io/HCharStream.h"

class HHtmlFileLexer;
class HHtmlTokenStream;

// The plain characters of a page's body, read from a token stream.
class HHtmlTextStream : public HCharStream {
 public:
  // The lexer is not owned.
  explicit HHtmlTextStream(HHtmlTokenStream* lexer) : lexer_(lexer) {}

  int position() const override { return count_; }
  int tell() const override;
  bool seek(int position) override;
  void rewind() override;
  int toggleDirection() override { return kForwards; }
  int direction() const override { return kForwards; }
  char nextChar() override;

 protected:
  void setLexer(HHtmlTokenStream* lexer) { lexer_ = lexer; }

 private:
  static constexpr int kBeforeBody = 0;
  static constexpr int kInBody = 1;
  static constexpr int kAfterBody = 2;

  int state_ = kBeforeBody;
  HHtmlTokenStream* lexer_;
  int count_ = 0;
};

// The body text of a file.
class HHtmlFileTextStream : public HHtmlTextStream {
 public:
  explicit HHtmlFileTextStream(const char* path);
  ~HHtmlFileTextStream() override;

 private:
  std::unique_ptr<HHtmlFileLexer> fileLexer_;
};
