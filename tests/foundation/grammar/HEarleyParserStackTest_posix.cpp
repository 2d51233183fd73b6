/*
 * Parses a bracketed list of ten thousand digits on a stack of 256 KiB and checks the child count
 * of its tree. The job carries the item count in and the child count out, so the check on the
 * result runs in the test body, after the small-stack run has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "tests/support/runOnSmallStack.h"

namespace {

struct Job {
  int items = 0;
  // Stays -1 when the parse returns no node, so a failed parse cannot match the expected count.
  int children = -1;
};

void parseLongList(Job* job) {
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
}

}  // namespace

// Worker threads have small stacks: parsing, building and freeing the result
// of a long list must not recurse once per item.
TEST(HEarleyParser, LongListOnASmallStack) {
  Job job;
  job.items = 10000;
  ASSERT_TRUE(runOnSmallStack(256 * 1024, [&job] { parseLongList(&job); }));
  // 10000 items, 9999 commas and 2 brackets make 20001.
  EXPECT_EQ(job.children, 2 * 10000 + 1);
}
