/*
 * Checks a token's defaults, empty text and kind 0, and that copied tokens share one text.
 */
#include "foundation/grammar/HToken.h"

#include <gtest/gtest.h>

TEST(HToken, ConstructionAndSharing) {
  HToken empty;
  EXPECT_TRUE(empty.text.isEmpty());
  EXPECT_EQ(empty.kind, 0);
  HToken word("word");
  EXPECT_TRUE(word.text.equals("word"));
  EXPECT_EQ(word.kind, 0);
  HToken kind(7);
  EXPECT_TRUE(kind.text.isEmpty());
  EXPECT_EQ(kind.kind, 7);

  kind = word;
  EXPECT_EQ(kind.kind, 0);
  EXPECT_EQ(kind.text.text(), word.text.text());
  HToken copy(word);
  // Three holders: word itself, kind by assignment and copy by construction.
  EXPECT_EQ(word.text.shareCount(), 3);
}
