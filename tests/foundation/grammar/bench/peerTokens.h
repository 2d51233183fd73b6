// The token set the scanner comparison uses, shared by our lexer and the
// generated peers: sixteen keywords (case-insensitive), identifiers, quoted
// texts with doubled apostrophes, ten one-character tokens; blanks, tabs and
// line feeds between tokens. Kinds are numbered as the lexer lists them.
#pragma once

#include <cstddef>

enum PeerTokenKind {
  kPeerSelect = 1,
  kPeerFrom,
  kPeerWhere,
  kPeerAnd,
  kPeerOr,
  kPeerNot,
  kPeerInsert,
  kPeerInto,
  kPeerValues,
  kPeerUpdate,
  kPeerSet,
  kPeerDelete,
  kPeerCreate,
  kPeerTable,
  kPeerOrder,
  kPeerBy,
  kPeerIdent,
  kPeerString,
  kPeerComma,
  kPeerEquals,
  kPeerOpen,
  kPeerClose,
  kPeerSemicolon,
  kPeerStar,
  kPeerPlus,
  kPeerMinus,
  kPeerLess,
  kPeerGreater,
  kPeerUnmatched,
};

extern const char* const kPeerKeywords[16];
extern const char kPeerChars[11];

// Sums of what each scanner saw over a text: equal sums show the peers and
// our lexer agree on the token kinds.
struct PeerScan {
  long tokens = 0;
  long kindSum = 0;
};

// The generated scanners over a NUL-terminated text of length n.
PeerScan flexScan(const char* text, std::size_t n);
PeerScan re2cScan(const char* text, std::size_t n);

// The generated parsers over a token kind sequence ending with 0; true when
// it parses. The grammar is that of the benchmark's Earley parser.
bool bisonLalrParse(const int* kinds);
bool bisonGlrParse(const int* kinds);
