#include "web/html/HHtmlFileLexer.h"

#include "foundation/io/HTabExpandingReader.h"

HHtmlFileLexer::HHtmlFileLexer(const char* path)
    : HHtmlLexer(nullptr), reader_(std::make_unique<HTabExpandingReader>(path)) {
  setSource(reader_.get());
}

// The scanner lets go of the reader before it goes.
HHtmlFileLexer::~HHtmlFileLexer() { setSource(nullptr); }
