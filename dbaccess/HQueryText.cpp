/*
 * Splits a query at its top-level clause words, lets columns and conditions be appended to the
 * parts, and joins the parts again in fixed order. The constructor cuts without dropping a
 * character, so the joined parts equal the query until something is added. Additions end in a
 * blank, which keeps the keyword of the next clause apart. run uses the text as it stands at the
 * call, so additions must come before it.
 */
#include "dbaccess/HQueryText.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "dbaccess/HDatabase.h"
#include "dbaccess/schema/HTableDescMapping.h"
#include "dbaccess/schema/RDBDescTable.h"
#include "foundation/datamodel/HDataType.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/HTextSink.h"
#include "foundation/text/langText.h"

namespace {

// The numbers follow the order of clauses in a query and are one more than the index in the word
// list and in the constructor's array, so all three must change together.
constexpr int kSelect = 1;
constexpr int kFrom = 2;
constexpr int kWhere = 3;
constexpr int kGroup = 4;
constexpr int kOrder = 5;

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// The clause of a whole word, 0 for any other word.
int clauseOf(const char* word, std::size_t length) {
  static const char* const words[] = {"SELECT", "FROM", "WHERE", "GROUP", "ORDER"};
  for (int k = 0; k < 5; ++k) {
    // The word is a piece of the query with no terminating null, so its length is compared before
    // its characters.
    if (std::strlen(words[k]) != length) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < length; ++i)
      same = std::toupper(static_cast<unsigned char>(word[i])) == words[k][i];
    if (same) return k + 1;
  }
  return 0;
}

bool endsInSpace(const HString& text) {
  const int n = text.length();
  return n > 0 && std::isspace(static_cast<unsigned char>(text.text()[n - 1]));
}

}  // namespace

HQueryText::HQueryText(const char* query) {
  const char* text = query ? query : "";
  HString* clauses[] = {&select_, &from_, &where_, &group_, &order_};
  int current = kSelect;
  std::size_t start = 0;
  int depth = 0;
  const std::size_t length = std::strlen(text);
  for (std::size_t at = 0; at < length;) {
    const char c = text[at];
    if (c == '\'') {
      // A literal with '' inside: its words are no clause words.
      for (++at; at < length; ++at) {
        if (text[at] != '\'') continue;
        if (at + 1 < length && text[at + 1] == '\'') {
          ++at;
          continue;
        }
        ++at;
        break;
      }
      continue;
    }
    if (c == '(') {
      ++depth;
      ++at;
      continue;
    }
    if (c == ')') {
      // A stray closing parenthesis leaves the depth at 0, so later clause words still count.
      if (depth > 0) --depth;
      ++at;
      continue;
    }
    if (!isWordChar(c)) {
      ++at;
      continue;
    }
    const std::size_t wordStart = at;
    while (at < length && isWordChar(text[at])) ++at;
    const int kind = clauseOf(text + wordStart, at - wordStart);
    // Only a later clause than the current one makes a cut. "SELECT a FROM t WHERE b" is cut at 9
    // and 16, giving "SELECT a ", "FROM t " and "WHERE b"; a clause that is absent stays empty.
    if (kind >= kFrom && depth == 0 && kind > current) {
      *clauses[current - 1] = HString(std::string(text + start, wordStart - start).c_str());
      current = kind;
      start = wordStart;
    }
  }
  *clauses[current - 1] = HString(text + start);
}

HQueryText::~HQueryText() = default;

HString HQueryText::text() const {
  HStringBuilder out;
  out.printf("%s%s%s%s%s", select_.text(), from_.text(), where_.text(), group_.text(), order_.text());
  return out.toString();
}

void HQueryText::addColumn(const char* item) {
  HStringBuilder out;
  out.printf("%s ,%s ", select_.text(), item);
  select_ = out.toString();
}

void HQueryText::addCondition(const char* condition) {
  if (!condition) return;
  HStringBuilder out;
  if (where_.length() != 0) {
    out.printf("%s AND %s ", where_.text(), condition);
  } else {
    // The clause before may end at its last word ("FROM t").
    const HString& before = from_.length() != 0 ? from_ : select_;
    out.printf("%sWHERE %s ", endsInSpace(before) || before.length() == 0 ? "" : " ", condition);
  }
  where_ = out.toString();
}

void HQueryText::run(HDatabase& database, HTextSink& sink) {
  const HString query = text();
  std::unique_ptr<RDBDescTable> description(database.describeQuery(query.text()));
  if (!description) {
    sink.printf("%s", langText("Can not process query", "Невозможно выполнить запрос"));
    return;
  }
  HTableDescMapping mapping(*description);
  // The description serves only to build the mapping and is freed before the rows are fetched.
  description.reset();
  // The query is passed as an argument of "%s", because a percent sign in it, as in LIKE 'a%',
  // would otherwise be read as a format.
  HPtrArray<void>* rows = database.selectAllSql<HPtrArray<void>>(&mapping, "%s", query.text());
  if (!rows) return;
  for (int r = 0; r < rows->count(); ++r) {
    char* row = static_cast<char*>(rows->at(r));
    for (int i = 0; i < mapping.count(); ++i) {
      HString value;
      // The value of binding i lies at its offset inside the row's memory, and its data type knows
      // how to read it there.
      mapping.binding(i)->dataType()->toText(value, row + mapping.offsetOf(i));
      sink.printf("%s", value.text());
    }
    sink.printf("%s", "\n");
  }
  // The array's element type is void, so the rows have to be disposed of by the mapping that made
  // them.
  mapping.deleteResults(rows);
}
