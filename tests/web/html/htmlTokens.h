/*
 * Flattens a token stream into one string, so that a test can compare a whole page with a literal
 * and read the difference when it fails.
 */
#pragma once

#include <string>

#include "foundation/io/HStringReader.h"
#include "web/html/HHtmlTag.h"
#include "web/html/HHtmlToken.h"
#include "web/html/HHtmlTokenStream.h"

// The tokens of a stream in one line: characters as they are, each tag as
// {NAME|ATTR=value|ATTR="quoted"|BARE}.
inline std::string describeTokens(HHtmlTokenStream& stream, int limit = 1000000) {
  std::string out;
  HHtmlToken token;
  // The limit lets a caller stop partway, and bounds the loop should a stream never reach its end.
  for (int i = 0; i < limit; ++i) {
    stream.nextToken(token);
    if (token.isEnd()) break;
    if (!token.isTag()) {
      out.push_back(token.character());
      continue;
    }
    out += "{";
    out += token.tag()->name();
    const HPtrArray<HHtmlAttribute>& attributes = token.tag()->attributes();
    for (int a = 0; a < attributes.count(); ++a) {
      out += "|";
      out += attributes[a]->name();
      // A null value marks a bare attribute, which gets neither an equals sign nor quotes.
      if (attributes[a]->value()) {
        out += attributes[a]->quoted() ? "=\"" : "=";
        out += attributes[a]->value();
        if (attributes[a]->quoted()) out += "\"";
      }
    }
    out += "}";
  }
  return out;
}
