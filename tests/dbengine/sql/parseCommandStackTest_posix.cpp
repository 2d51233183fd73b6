#include <gtest/gtest.h>
#include <pthread.h>

#include <memory>
#include <string>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/sqlCommand.h"
#include "dbengine/sql/sqlGrammar.h"
#include "foundation/grammar/HParseTree.h"

namespace {

struct Job {
  int values = 0;
  int children = -1;
};

void* buildAndParse(void* argument) {
  Job* job = static_cast<Job*>(argument);
  HEngineSession session;
  std::string text = "delete from t where a = 1 and b not in (";
  for (int i = 0; i < job->values; ++i) text += (i ? ", " : "") + std::to_string(i);
  text += ")";
  std::unique_ptr<HParseTree> tree(parseCommand(session, text.c_str()));
  if (tree) job->children = tree->child(sqlTree::kDeleteWhere)->child(0)->child(3)->child(3)->childCount();
  return nullptr;
}

}  // namespace

// Engine calls may come from worker threads, whose stacks are small: building
// the lexer and parser and parsing a long statement must not recurse deeply.
TEST(parseCommand, LongStatementOnASmallStack) {
  Job job;
  job.values = 5000;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, buildAndParse, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(job.children, 2 * 5000 + 1);
}
