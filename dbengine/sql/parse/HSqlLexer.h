#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/containers/HPtrArray.h"
#include "foundation/grammar/HLexerTokenizer.h"

class HEngineSession;
class HLexerDef;

// Token kinds of the SQL dialect. The grammar's terminals are these numbers.
enum HSqlTokenKind : std::int32_t {
  kSqlEnd = 0,
  kSqlOpenParen = 1,
  kSqlCloseParen = 2,
  kSqlEquals = 3,
  kSqlPoint = 4,
  kSqlSemicolon = 5,
  kSqlStar = 6,
  kSqlComma = 7,
  kSqlString = 8,
  kSqlInteger = 9,
  kSqlReal = 10,
  kSqlParameter = 11,
  kSqlIdentifier = 12,
  // Keywords of the main list, in list order.
  kSqlAnd = 13,
  kSqlCreate,
  kSqlSelect,
  kSqlInsert,
  kSqlUpdate,
  kSqlDelete,
  kSqlRollback,
  kSqlCommit,
  kSqlAlter,
  kSqlSavepoint,
  kSqlConstraint,
  kSqlIndex,
  kSqlAdd,
  kSqlReferences,
  kSqlGenerator,
  kSqlTable,
  kSqlFrom,
  kSqlWhere,
  kSqlInto,
  kSqlSet,
  kSqlValues,
  kSqlPrimary,
  kSqlForeign,
  kSqlUnique,
  kSqlKey,
  kSqlOf,
  kSqlNot,
  kSqlNull,
  kSqlTo,
  kSqlIs,
  kSqlOrder,
  kSqlGroup,
  kSqlBy = 45,
  // Keywords of the extra list.
  kSqlIn = 46,
  kSqlFor = 47,
  kSqlUnmatched = -1,
};

// The dialect's keywords, lower case, in the order of their token kinds: the
// main list gives kinds 13 on, the extra list follows it. Built on first use.
// The words are constant texts: no caller writes through them.
const HPtrArray<char>& sqlKeywords();
const HPtrArray<char>& sqlExtraKeywords();

// The SQL tokenizer: the token rules of a lexer definition, and identifiers
// that spell a keyword of either list (in any case, as a whole word) turned
// into that keyword's kind. Identifiers keep the case they were written in.
class HSqlLexer : public HLexerTokenizer {
 public:
  HSqlLexer(HLexerDef& definition, std::int32_t identifierKind);
  ~HSqlLexer() override;

  std::int32_t identifierKind() const { return identifierKind_; }
  HToken nextToken() override;

 private:
  // The 1-based position of the whole word in the keyword tokenizer's list,
  // 0 when the word is not one of them.
  static std::int32_t keywordPosition(HLexerTokenizer& keywords, const HString& word);

  // The token kind of an identifier as written: its keyword's kind or the
  // identifier kind.
  std::int32_t wordKind(const HString& word);

  std::int32_t identifierKind_;
  std::unique_ptr<HLexerTokenizer> keywords_;
  std::unique_ptr<HLexerTokenizer> extraKeywords_;
  // The kinds of the words met so far; statements repeat their words.
  std::unordered_map<std::string, std::int32_t> wordKinds_;
};

// A new lexer over the dialect's token rules (the caller owns it).
HSqlLexer* makeSqlLexer();
// Builds the session's lexer and hands it to the session.
void buildSqlLexer(HEngineSession& session);
