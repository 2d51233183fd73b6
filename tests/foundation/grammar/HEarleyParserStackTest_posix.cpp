#include <gtest/gtest.h>
#include <pthread.h>

#include <memory>
#include <string>

#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HTokenArrayReader.h"

namespace {

struct Job {
  int items = 0;
  int children = -1;
};

void* parseLongList(void* argument) {
  Job* job = static_cast<Job*>(argument);
  HGrammar* g = new HGrammar();
  HListRule* list = new HListRule(*g, new HCharTerminal(*g, '('), new HCharSetRule(*g, "0123456789"),
                                  new HCharTerminal(*g, ','), new HCharTerminal(*g, ')'));
  g->setStart(list);
  HEarleyParser parser(g);
  HTokenArray tokens;
  tokens.add(HToken('(', "("));
  for (int i = 0; i < job->items; ++i) {
    if (i) tokens.add(HToken(',', ","));
    tokens.add(HToken('5', "5"));
  }
  tokens.add(HToken(')', ")"));
  HTokenArrayReader reader(&tokens);
  std::unique_ptr<HParseNode> node(parser.parse(reader));
  if (node) {
    HParseTree tree(*node);
    job->children = tree.childCount();
  }
  return nullptr;
}

}  // namespace

// Worker threads have small stacks: parsing, building and freeing the result
// of a long list must not recurse once per item.
TEST(HEarleyParser, LongListOnASmallStack) {
  Job job;
  job.items = 10000;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, parseLongList, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(job.children, 2 * 10000 + 1);
}
