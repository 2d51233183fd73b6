#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/statements/sqlCommand.h"
#include "foundation/grammar/HParseTree.h"
#include "tests/support/runOnSmallStack.h"

namespace {

struct Job {
  int values = 0;
  int children = -1;
};

void buildAndParse(Job* job) {
  HEngineSession session;
  std::string text = "delete from t where a = 1 and b not in (";
  for (int i = 0; i < job->values; ++i) text += (i ? ", " : "") + std::to_string(i);
  text += ")";
  std::unique_ptr<HParseTree> tree(parseCommand(session, text.c_str()));
  if (tree) job->children = tree->child(sqlTree::kDeleteWhere)->child(0)->child(3)->child(3)->childCount();
}

}  // namespace

// Engine calls may come from worker threads, whose stacks are small: building
// the lexer and parser and parsing a long statement must not recurse deeply.
TEST(parseCommand, LongStatementOnASmallStack) {
  Job job;
  job.values = 5000;
  ASSERT_TRUE(runOnSmallStack(256 * 1024, [&job] { buildAndParse(&job); }));
  EXPECT_EQ(job.children, 2 * 5000 + 1);
}
