/*
 * Reads a two-token array forwards, backwards and forwards again through one reader, so each
 * expectation depends on the position the calls before it left.
 */
#include "foundation/grammar/HTokenArrayReader.h"

#include <gtest/gtest.h>

TEST(HTokenArrayReader, ReadsBothWaysAndGivesEmptyTokensPastTheEnds) {
  HTokenArray tokens(-1, -1);
  tokens.add(HToken(1, "a"));
  tokens.add(HToken(2, "b"));
  HTokenArrayReader reader(&tokens);
  EXPECT_EQ(reader.length(), 2);
  EXPECT_STREQ(reader.nextToken().text.text(), "a");
  EXPECT_EQ(reader.nextToken().kind, 2);
  HToken past = reader.nextToken();
  EXPECT_TRUE(past.isEnd());
  EXPECT_EQ(past.kind, 0);
  EXPECT_EQ(reader.toggleDirection(), 1);
  EXPECT_STREQ(reader.nextToken().text.text(), "b");
  EXPECT_STREQ(reader.nextToken().text.text(), "a");
  EXPECT_TRUE(reader.nextToken().isEnd());
  reader.rewind();
  // Rewinding while the direction is backwards goes to the last token, index 1 of 2, not to index
  // 0.
  EXPECT_EQ(reader.tell(), 1);
  EXPECT_TRUE(reader.seek(-5));
  EXPECT_EQ(reader.toggleDirection(), 0);
  EXPECT_STREQ(reader.nextToken().text.text(), "a");
  EXPECT_TRUE(tokens.at(7)->isEnd());
}
