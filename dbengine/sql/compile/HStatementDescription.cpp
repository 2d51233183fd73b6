/*
 * Collects the column equalities of a WHERE clause into join links, one link for each pair of
 * tables, and notes the link's number on both tables so that each can find its joins.
 */
#include "dbengine/sql/compile/HStatementDescription.h"

#include <utility>

#include "dbengine/sql/HSqlContext.h"

int HStatementDescription::recordJoinCondition(HSqlContext& session, HJoinSide first, HJoinSide second) {
  if (first.column < 1 || second.column < 1) {
    session.say("Unsupported option\n", "Неподдерживаемая опция\n");
    return 0;
  }
  const std::int32_t count = static_cast<std::int32_t>(tables.size());
  if (first.source < 0 || first.source >= count || second.source < 0 || second.source >= count) return 0;
  HJoinSide left = first;
  HJoinSide right = second;
  // Puts the lower position on the left, so that conditions between tables 0 and 2 share the link
  // (0, 2) whichever side is written first.
  if (right.source < left.source) std::swap(left, right);
  if (left.type != right.type) {
    session.say("Types of columns %s and %s are not the same\n", "Типы столбцов %s и %s несовместимы\n", left.name,
                right.name);
    return 0;
  }
  // Left alone, such a condition would have no effect on the rows at all.
  if (left.source == right.source) {
    session.say("Unsupported option\n", "Неподдерживаемая опция\n");
    return 0;
  }
  // Looks for a link of the same two tables and otherwise stops at joins.size(), which is the
  // index the new link gets. Numbers are positions in joins, so links must not be reordered or
  // removed once recorded.
  std::int32_t number = 0;
  while (number < static_cast<std::int32_t>(joins.size()) &&
         (joins[static_cast<std::size_t>(number)]->left != left.source ||
          joins[static_cast<std::size_t>(number)]->right != right.source))
    ++number;
  if (number == static_cast<std::int32_t>(joins.size()))
    joins.push_back(std::make_unique<HJoinLink>(left.source, right.source));
  HColumnPair pair;
  pair.type = left.type;
  pair.leftColumn = left.column;
  pair.rightColumn = right.column;
  joins[static_cast<std::size_t>(number)]->pairs.push_back(pair);
  tables[static_cast<std::size_t>(left.source)]->leftJoins.push_back(number);
  tables[static_cast<std::size_t>(right.source)]->rightJoins.push_back(number);
  return 1;
}
