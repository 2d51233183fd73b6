// The engine's parser gives the same tree for a statement whether the tree
// is built straight from the derivation or from the parse nodes, also for
// statements that do not parse.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/parse/HSqlLexer.h"
#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "foundation/io/HStringReader.h"

namespace {

// Puts type, text and children, recursively, into one string, so that comparing two strings
// compares whole trees. A null text is written as ~, which keeps it apart from an empty text.
std::string fullShape(const HParseTree& tree) {
  std::string out = std::to_string(tree.type()) + ":" + (tree.text().text() ? tree.text().text() : "~");
  if (tree.childCount() == 0) return out;
  out += "[";
  for (int i = 0; i < tree.childCount(); ++i) out += (i ? " " : "") + fullShape(*tree.child(i));
  return out + "]";
}

// Collects the tokens of one statement. The end token is added before the loop tests for it, so
// the array is never empty and ends with kSqlEnd.
HTokenArray lex(HEngineSession& session, const char* text) {
  HTokenArray tokens;
  HSqlLexer& lexer = *session.lexer();
  HStringReader reader(text);
  lexer.setInput(&reader);
  HToken token;
  do {
    token = lexer.nextToken();
    tokens.add(token);
  } while (token.kind != kSqlEnd);
  // The session's lexer lives on after this call, while the reader is a local, so its address must
  // not stay behind as the input.
  lexer.setInput(nullptr);
  return tokens;
}

}  // namespace

TEST(parseTree, StatementsGiveTheSameTreeBothWaysWithAndWithoutEachToken) {
  const char* const statements[] = {
      "select id, name, url from links where folder = 12 and owner = 'admin' order by 2",
      "select l.id, f.name from links l, folders f where l.folder = f.id and f.owner = :0",
      "select folder, count(*), max(id) from links group by folder for update of name",
      "select id from links where folder in (1, 2, 3) and name is not null",
      "insert into links (id, name, folder) values (:0, 'it''s', -4.5);",
      "update links set name = 'renamed', folder = 4 where id = 17",
      "delete from links where folder = 9 and owner = 'guest'",
      "create table bookmarks (id integer not null, title varchar, created date)",
      "alter table links add constraint pk primary key (id)",
      "create generator g",
      "rollback",
  };
  HEngineSession session;
  HEarleyParser& parser = *session.parser();
  int parsed = 0;
  for (const char* text : statements) {
    const HTokenArray all = lex(session, text);
    // -1 keeps every token; the end token is never dropped.
    for (int drop = -1; drop + 1 < all.count(); ++drop) {
      HTokenArray tokens;
      for (int i = 0; i < all.count(); ++i)
        if (i != drop) tokens.add(*all.at(i));
      // Both parses read the same array, but through a reader of their own, so that the second
      // starts again at the first token.
      HTokenArrayReader first(&tokens);
      std::unique_ptr<HParseNode> node(parser.parse(first));
      HTokenArrayReader second(&tokens);
      std::unique_ptr<HParseTree> tree(parser.parseTree(second));
      // A refused statement becomes "null" on both sides, so the two ways must also agree on what
      // does not parse.
      const std::string fromNodes = node ? fullShape(HParseTree(*node)) : "null";
      ASSERT_EQ(tree ? fullShape(*tree) : "null", fromNodes) << text << " without token " << drop;
      if (drop < 0) {
        EXPECT_NE(fromNodes, "null") << text;
        if (node) {
          EXPECT_EQ(node->count(), 1) << text;
        }
      }
      if (node) ++parsed;
    }
  }
  // The eleven statements parse in full, so a count above 11 proves that some shortened ones gave
  // trees too, such as the insert without its semicolon.
  EXPECT_GT(parsed, 11);
}
