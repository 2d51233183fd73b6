/*
 * Checks the SELECT text made from a table mapping and the locking behaviour of a whole-table
 * select. TestDatabase stands in for the driver: its select() exposes the text builder directly,
 * while selectAll() goes through openCursor(), which records the statement and the lock flag.
 */
#include "dbaccess/HSqlTableMapping.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "TestDatabase.h"

namespace {

struct Pair {
  std::int32_t a;
  std::int32_t b;
};

class PairMapping : public HSqlTableMapping {
 public:
  PairMapping() : HSqlTableMapping("t", nullptr, 1) { addColumn("a", offsetof(Pair, a), 1); }
  void* newObject() override { return new Pair{0, 0}; }
  void deleteObject(void* object) override { delete static_cast<Pair*>(object); }
  void deleteResults(HPtrArrayBase* results) override { delete results; }
};

}  // namespace

TEST(HSqlTableMapping, SelectText) {
  HSqlTableMapping plain("t", nullptr, 0);
  plain.addColumn("a", offsetof(Pair, a), 1);
  plain.addColumn("b", offsetof(Pair, b), 1);
  HSqlTableMapping owned("t", "o", 0);
  owned.addColumn("a", offsetof(Pair, a), 1);
  HSqlTableMapping empty("t", nullptr, 0);
  TestDatabase database;
  EXPECT_EQ(database.select(&plain, 0, nullptr), "SELECT a,b FROM t");
  EXPECT_EQ(database.select(&plain, 0, "WHERE a = %d", 5), "SELECT a,b FROM t WHERE a = 5");
  // The lock clause names just the first column, even though two are selected.
  EXPECT_EQ(database.select(&plain, 1, "WHERE a = %d", 5), "SELECT a,b FROM t WHERE a = 5 FOR UPDATE OF a");
  EXPECT_EQ(database.select(&owned, 0, nullptr), "SELECT a FROM o.t");
  // Without columns there is none to name after OF, so no lock clause appears although one is
  // asked for.
  EXPECT_EQ(database.select(&empty, 1, nullptr), "SELECT FROM t");
  // Text of the where arguments is never read as a format.
  EXPECT_EQ(database.select(&plain, 0, "WHERE a = '%s'", "%d%s"), "SELECT a,b FROM t WHERE a = '%d%s'");
}

TEST(HSqlTableMapping, ReadOnlySelectsNeverLock) {
  PairMapping mapping;
  TestDatabase database;
  HCursor* cursor = nullptr;
  // No rows are prepared, so the result is an empty array rather than null, and the cursor
  // variable stays null.
  std::unique_ptr<HPtrArray<Pair>> rows(database.selectAll<HPtrArray<Pair>>(&mapping, &cursor));
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->count(), 0);
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(database.forUpdateFlags.back(), 0);
  EXPECT_EQ(database.statements.back(), "SELECT a FROM t");
  // The cursor opened inside selectAll() has already been destroyed there; TestCursor's destructor
  // counts it.
  EXPECT_EQ(database.cursorsDeleted, 1);
}
