#include "peerTokens.h"

// The text ends with its NUL, which no rule but the end reads.
PeerScan re2cScan(const char* text, std::size_t) {
  PeerScan scan;
  const char* YYCURSOR = text;
  const char* YYMARKER = text;
  for (;;) {
    int kind = 0;
    /*!re2c
      re2c:define:YYCTYPE = "unsigned char";
      re2c:yyfill:enable = 0;
      re2c:flags:case-insensitive = 0;

      "\x00" { return scan; }
      'select' { kind = kPeerSelect; goto done; }
      'from' { kind = kPeerFrom; goto done; }
      'where' { kind = kPeerWhere; goto done; }
      'and' { kind = kPeerAnd; goto done; }
      'or' { kind = kPeerOr; goto done; }
      'not' { kind = kPeerNot; goto done; }
      'insert' { kind = kPeerInsert; goto done; }
      'into' { kind = kPeerInto; goto done; }
      'values' { kind = kPeerValues; goto done; }
      'update' { kind = kPeerUpdate; goto done; }
      'set' { kind = kPeerSet; goto done; }
      'delete' { kind = kPeerDelete; goto done; }
      'create' { kind = kPeerCreate; goto done; }
      'table' { kind = kPeerTable; goto done; }
      'order' { kind = kPeerOrder; goto done; }
      'by' { kind = kPeerBy; goto done; }
      [0-9A-Za-z.]+ { kind = kPeerIdent; goto done; }
      "'" ([^'\x00] | "''")* "'" { kind = kPeerString; goto done; }
      "," { kind = kPeerComma; goto done; }
      "=" { kind = kPeerEquals; goto done; }
      "(" { kind = kPeerOpen; goto done; }
      ")" { kind = kPeerClose; goto done; }
      ";" { kind = kPeerSemicolon; goto done; }
      "*" { kind = kPeerStar; goto done; }
      "+" { kind = kPeerPlus; goto done; }
      "-" { kind = kPeerMinus; goto done; }
      "<" { kind = kPeerLess; goto done; }
      ">" { kind = kPeerGreater; goto done; }
      [ \t\n]+ { continue; }
      * { kind = kPeerUnmatched; goto done; }
    */
  done:
    ++scan.tokens;
    scan.kindSum += kind;
  }
}
