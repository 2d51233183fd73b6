/*
 * Checks how recordJoinCondition files an equality between columns of two sources: it returns 1
 * and adds a pair to the join of those sources, or returns 0 and leaves joins and table lists
 * empty. Each Statement makes a new description with sources numbered from 0, while the session
 * behind it, and so its message text, is shared.
 */
#include "dbengine/sql/compile/HStatementDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/storage/typedValues.h"

namespace {

// Building the parser is the costly part of a session: one serves all cases.
HEngineSession& sharedSession() {
  static HEngineSession session;
  return session;
}

struct Statement {
  explicit Statement(int sources) : session(sharedSession()) {
    // The session may still hold what an earlier case reported; left there, it would show up in
    // messages().
    session.clearMessages();
    for (int i = 0; i < sources; ++i) {
      // Source 0 is named A, source 1 B; a source's number is its index in tables.
      const std::string name(1, static_cast<char>('A' + i));
      description.tables.push_back(std::make_unique<HQueryTable>(100 + i, name, name));
    }
  }
  int join(HJoinSide first, HJoinSide second) { return description.recordJoinCondition(session, first, second); }
  std::string messages() const { return session.errorText(); }
  HQueryTable& table(int i) { return *description.tables[static_cast<std::size_t>(i)]; }

  HEngineSession& session;
  HStatementDescription description;
};

HJoinSide side(int source, int column, std::int32_t type = 2, const char* name = "X") {
  return HJoinSide{source, column, type, name};
}

}  // namespace

TEST(HStatementDescription, EqualitiesOfTwoSourcesShareOneJoinWithTheLowerSourceLeft) {
  Statement s(3);
  // a.x = b.y AND b.w = a.z: one join of A and B, A left on both pairs.
  ASSERT_EQ(s.join(side(0, 2), side(1, 3)), 1);
  // Given as b.w = a.z, the pair is turned round: source 0 is the lower, so column 4 is stored
  // left and column 5 right.
  ASSERT_EQ(s.join(side(1, 5), side(0, 4)), 1);
  ASSERT_EQ(s.description.joins.size(), 1u);
  const HJoinLink& ab = *s.description.joins[0];
  EXPECT_EQ(ab.left, 0);
  EXPECT_EQ(ab.right, 1);
  ASSERT_EQ(ab.pairs.size(), 2u);
  EXPECT_EQ(ab.pairs[0].leftColumn, 2);
  EXPECT_EQ(ab.pairs[0].rightColumn, 3);
  EXPECT_EQ(ab.pairs[1].leftColumn, 4);
  EXPECT_EQ(ab.pairs[1].rightColumn, 5);
  EXPECT_EQ(ab.pairs[1].leftOutput, -1);
  // The lists get one entry per pair, not per join: two pairs in join 0 give {0, 0}.
  EXPECT_EQ(s.table(0).leftJoins, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(s.table(1).rightJoins, (std::vector<std::int32_t>{0, 0}));

  // c = b is a second join, numbered 1.
  ASSERT_EQ(s.join(side(2, 2), side(1, 2)), 1);
  ASSERT_EQ(s.description.joins.size(), 2u);
  EXPECT_EQ(s.description.joins[1]->left, 1);
  EXPECT_EQ(s.description.joins[1]->right, 2);
  // B is right in join 0 and left in join 1, so it has entries in both lists.
  EXPECT_EQ(s.table(1).leftJoins, std::vector<std::int32_t>{1});
  EXPECT_EQ(s.table(2).rightJoins, std::vector<std::int32_t>{1});
  EXPECT_TRUE(s.messages().empty());
}

TEST(HStatementDescription, RefusedEqualitiesRecordNothing) {
  struct Case {
    const char* what;
    HJoinSide first;
    HJoinSide second;
    const char* message;
  };
  // The type message names the lower source first, although B is given first. A source number past
  // the tables is refused without a message.
  const Case cases[] = {
      {"two columns of one source", side(0, 2), side(0, 3), "Unsupported option\n"},
      {"ROWID on the left", side(0, -2, kTypeRowId), side(1, 2), "Unsupported option\n"},
      {"row element on the right", side(0, 2), side(1, -1), "Unsupported option\n"},
      {"types differ, left named first", side(1, 2, 2, "B"), side(0, 2, 1, "A"),
       "Types of columns A and B are not the same\n"},
      {"a source not in the statement", side(0, 2), side(5, 2), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Statement s(2);
    EXPECT_EQ(s.join(c.first, c.second), 0);
    EXPECT_EQ(s.messages(), c.message);
    EXPECT_TRUE(s.description.joins.empty());
    EXPECT_TRUE(s.table(0).leftJoins.empty() && s.table(0).rightJoins.empty());
    EXPECT_TRUE(s.table(1).leftJoins.empty() && s.table(1).rightJoins.empty());
  }
}
