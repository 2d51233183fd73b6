#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/HLockedPage.h"
#include "tests/dbengine/sql/EngineDatabaseFixture.h"

// Damaged copies of a valid database, whose catalog rows hold wrong numbers
// (positions, types, kinds) or whose stored rows hold wrong words, are opened
// by the engine and used by statements of every kind: each statement
// succeeds or fails, a number out of its range refused with a message, never
// a crash, a hang or an allocation the file does not justify (the native
// build runs this under the sanitizers, whose allocation limit the test
// program sets). The page structures under the catalog have a damage test of
// their own. DBENGINE_DAMAGE_ROUNDS (default 1) multiplies the copies.

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The catalog relations whose rows describe the tables, keys and indexes.
const int kCatalogRelations[] = {kDbTables, kDbColumns,       kDbConstraints, kDbConsColumns,
                                 kDbIndice, kDbIndiceColumns, kDbGenerators};

// One integer of a catalog row.
struct Slot {
  std::uint32_t record;
  int position;
  bool user;  // a row of a user's table, key or index
};

const char* const kDefinitions[] = {
    "create table p (k integer not null, name varchar not null, born date)",
    "alter table p add constraint p_pk primary key (k)",
    "alter table p add constraint p_name unique (name, k)",
    "create table c (id integer not null, pk integer, note varchar, amount real)",
    "alter table c add constraint c_pk primary key (id)",
    "alter table c add constraint c_p foreign key (pk) references p (k)",
    "alter table c add index c_note (note, pk)",
    "create generator g",
};

// Every kind of statement over every kind of catalog object: plans by index
// and by scan, joins, grouping, a locking read, row changes that keep the
// indexes and check the foreign key, definitions.
const char* const kStatements[] = {
    "insert into p (k, name, born) values (100, 'x', '20050108')",
    "insert into c (id, pk, note, amount) values (100, 1, 'y', 1.5)",
    "update c set note = 'z' where id = 5",
    "update p set name = 'w' where k = 15",
    "update c set pk = 2 where note = 'n3' and id = 2",
    "delete from c where pk = 3",
    "delete from p where k = 7",
    "delete from p where k = 19",
    "commit",
    "alter table c add index c_amount (amount, id)",
    "alter table p add constraint p_u unique (k, name)",
    "create table d (r integer not null)",
    "alter table d add constraint d_p foreign key (r) references p (k)",
    "insert into d (r) values (2)",
    "update d set r = 3 where r = 2",
    "delete from d where r = 3",
    "commit",
};
const std::pair<const char*, int> kQueries[] = {
    {"select k, name, born from p where k = 3", 3},
    {"select id, note from c where pk = 2 and note = 'n2'", 2},
    {"select p.name, c.note from p, c where p.k = c.pk and c.id = 4", 2},
    {"select pk, count(*), max(amount) from c group by pk order by 1", 3},
    {"select k from p where name in ('p1', 'p2') order by k", 1},
    {"select id from c where note = 'n1' for update of id", 1},
    {"select next_value from g", 1},
};

void buildDatabase(EngineDatabase& e) {
  for (const char* text : kDefinitions) ASSERT_TRUE(e.run(text)) << text << ": " << e.said();
  for (int i = 1; i <= 20; ++i) {
    const std::string k = std::to_string(i);
    ASSERT_TRUE(e.run(
        ("insert into p (k, name, born) values (" + k + ", 'p" + k + "', '2005010" + k.substr(0, 1) + "')").c_str()))
        << e.said();
  }
  for (int i = 1; i <= 40; ++i) {
    const std::string id = std::to_string(i);
    const std::string pk = std::to_string(1 + i % 10);
    ASSERT_TRUE(e.run(
        ("insert into c (id, pk, note, amount) values (" + id + ", " + pk + ", 'n" + pk + "', " + id + ".5)").c_str()))
        << e.said();
  }
  ASSERT_TRUE(e.run("commit"));
}

// The integers of the catalog rows, as the file holds them.
std::vector<Slot> catalogIntegers(HRelationManager& db) {
  std::vector<Slot> slots;
  HStorage& storage = db.storage;
  for (int r : kCatalogRelations) {
    const HSystemRelation& relation = systemRelation(r);
    HRelationIterator it;
    for (int ok = firstRow(storage, db.systemRelationOf(r), it); ok != 0 && it.atEnd(storage.wordsPerPage) == 0;
         ok = nextRow(storage, it)) {
      std::string owner;
      recordText(storage, it.current(), 1, owner);
      for (std::size_t c = 0; c < relation.columns.size(); ++c) {
        std::uint32_t element = 0;
        const int position = static_cast<int>(c) + 1;
        if (relation.columns[c].type != kTypeInteger || recordValue(storage, it.current(), position, element) == 0 ||
            element == 0)
          continue;
        slots.push_back({it.current(), position, owner.rfind("DB$", 0) != 0});
      }
    }
  }
  return slots;
}

// The catalog row of a relation whose first two texts are given.
std::uint32_t catalogRow(HRelationManager& db, int r, const char* first, const char* second) {
  HStorage& storage = db.storage;
  HRelationIterator it;
  for (int ok = firstRow(storage, db.systemRelationOf(r), it); ok != 0 && it.atEnd(storage.wordsPerPage) == 0;
       ok = nextRow(storage, it)) {
    std::string a;
    std::string b;
    recordText(storage, it.current(), 1, a);
    recordText(storage, it.current(), 2, b);
    if (a == first && (second == nullptr || b == second)) return it.current();
  }
  return 0;
}

// A value of a catalog row; with word set, a word of a stored row (its
// stamp, its version link, a value's element).
struct Change {
  std::uint32_t record;
  int position;
  std::int32_t value;
  bool word = false;
};

struct DamagedDatabase {
  DamagedDatabase() {
    buildDatabase(e);
    e.close();
    std::ifstream in(e.path, std::ios::binary);
    pristine.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_FALSE(pristine.empty());
  }

  // A fresh copy of the valid file, opened at the storage level.
  std::unique_ptr<HRelationManager> openCopy() {
    {
      std::ofstream out(e.path, std::ios::binary | std::ios::trunc);
      out.write(pristine.data(), static_cast<std::streamsize>(pristine.size()));
    }
    messages.reset();
    auto db = std::make_unique<HRelationManager>(e.path.c_str(), e.options.pageFile, &messages);
    EXPECT_TRUE(db->isOpen()) << messages.text();
    return db;
  }

  // Writes the changes into the copy, then opens it with the engine and
  // runs every statement; what each gives is not judged, only that it ends,
  // and with said set that a refused one says why. The statements and
  // queries that succeeded.
  int damageAndUse(std::unique_ptr<HRelationManager> db, const std::vector<Change>& changes, bool said = true) {
    int succeeded = 0;
    for (const Change& c : changes)
      EXPECT_EQ(c.word ? setRecordWord(db->storage, c.record, c.position, static_cast<std::uint32_t>(c.value))
                       : setRecordInteger(db->storage, c.record, c.position, c.value),
                1);
    EXPECT_EQ(db->storage.flush(), 1) << messages.text();
    db.reset();
    e.engine = std::make_unique<HEngineDatabase>(e.path.c_str(), e.options);
    e.session = e.engine->isOpen() ? e.engine->beginSession() : nullptr;
    if (e.session != nullptr) {
      for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [text, columns] : kQueries) {
          const bool ok = e.select(text, columns) != std::vector<std::string>{"failed"};
          succeeded += ok ? 1 : 0;
          EXPECT_TRUE(ok || !said || !e.said().empty()) << text;
        }
        for (const char* text : kStatements) {
          if (pass != 0) continue;
          const bool ok = e.run(text);
          succeeded += ok ? 1 : 0;
          EXPECT_TRUE(ok || !said || !e.said().empty()) << text;
        }
      }
    }
    e.close();
    return succeeded;
  }

  EngineDatabase e;
  std::vector<char> pristine;
  HStringBuilder messages;
};

int damageRounds() {
  const char* knob = std::getenv("DBENGINE_DAMAGE_ROUNDS");
  const int rounds = knob != nullptr ? std::atoi(knob) : 1;
  return rounds > 0 ? rounds : 1;
}

}  // namespace

TEST(catalogDamage, ValidDatabaseRunsEveryStatement) {
  DamagedDatabase d;
  // All but the delete of a referenced row.
  EXPECT_EQ(d.damageAndUse(d.openCopy(), {}),
            2 * static_cast<int>(std::size(kQueries)) + static_cast<int>(std::size(kStatements)) - 1);
  d.e.open();
  EXPECT_EQ(d.e.select("select count(*) from c", 1), std::vector<std::string>{"38"});
  EXPECT_EQ(d.e.select("select count(*) from p", 1), std::vector<std::string>{"20"});
}

// Key positions that size what reads them, a column position whose record
// word lies beyond 2^31 bytes, two key columns at one table position.
TEST(catalogDamage, WrongPositionsAreRefused) {
  struct Case {
    int relation;
    const char* first;
    const char* second;
    int position;
    std::int32_t value;
  };
  namespace cc = catalogColumn;
  const Case cases[] = {
      {kDbIndiceColumns, "C_NOTE", "PK", cc::kIndexColumnPos, kMax},
      {kDbIndiceColumns, "C_PK", "ID", cc::kIndexColumnPos, 1 << 24},
      {kDbConsColumns, "C_P", "PK", cc::kConsColumnPos, kMax},
      {kDbConsColumns, "P_PK", "K", cc::kConsColumnPos, 1 << 24},
      {kDbColumns, "C", "PK", cc::kColumnPos, kMax - 1},
      {kDbColumns, "C", "NOTE", cc::kColumnPos, kMax},
      {kDbColumns, "C", "PK", cc::kColumnPos, 3},
      {kDbColumns, "P", "NAME", cc::kColumnPos, 1},
      {kDbColumns, "C", "ID", cc::kColumnPos, 0},
      {kDbColumns, "C", "NOTE", cc::kColumnType, kMin},
      {kDbIndice, "C", "C_NOTE", cc::kIndexIsUnique, -1},
      {kDbConstraints, "C", "C_P", cc::kConstraintType, 1},
      {kDbConstraints, "P", "P_PK", cc::kConstraintType, 2},
  };
  DamagedDatabase d;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "." + c.second + " = " + std::to_string(c.value));
    std::unique_ptr<HRelationManager> db = d.openCopy();
    ASSERT_TRUE(db->isOpen());
    const std::uint32_t row = catalogRow(*db, c.relation, c.first, c.second);
    ASSERT_NE(row, 0u);
    d.damageAndUse(std::move(db), {{row, c.position, c.value}});
    if (HasFatalFailure()) return;
  }
}

TEST(catalogDamage, DamagedCopiesAreRefusedOrUsedWithoutHarm) {
  const std::int32_t values[] = {0, -1, 1, 2, 3, 5, 1000, 1 << 20, kMax - 1, kMax, kMin};
  DamagedDatabase d;
  std::mt19937 random(2026);
  const int copies = 30 * damageRounds();
  for (int copy = 0; copy < copies; ++copy) {
    std::unique_ptr<HRelationManager> db = d.openCopy();
    ASSERT_TRUE(db->isOpen());
    const std::vector<Slot> slots = catalogIntegers(*db);
    std::vector<Slot> user;
    for (const Slot& s : slots)
      if (s.user) user.push_back(s);
    ASSERT_FALSE(user.empty());
    std::vector<Change> changes;
    const int hits = 1 + static_cast<int>(random() % 2);
    std::string trace;
    for (int h = 0; h < hits; ++h) {
      // Mostly the rows of the user's objects, which every statement reads.
      const std::vector<Slot>& from = random() % 4 != 0 ? user : slots;
      const Slot& slot = from[random() % from.size()];
      const std::int32_t value = values[random() % std::size(values)];
      changes.push_back({slot.record, slot.position, value});
      trace += " " + std::to_string(slot.record) + "#" + std::to_string(slot.position) + "=" + std::to_string(value);
    }
    SCOPED_TRACE("copy " + std::to_string(copy) + ":" + trace);
    // A type changed into another valid one is no visible damage: the
    // values it then misreads fail where they are read.
    d.damageAndUse(std::move(db), changes, false);
    if (HasFatalFailure()) return;
  }
}

TEST(catalogDamage, DamagedRowsAreRefusedOrUsedWithoutHarm) {
  DamagedDatabase d;
  std::mt19937 random(2027);
  const int copies = 20 * damageRounds();
  for (int copy = 0; copy < copies; ++copy) {
    std::unique_ptr<HRelationManager> db = d.openCopy();
    ASSERT_TRUE(db->isOpen());
    HStorage& storage = db->storage;
    // The stored rows of both tables, with the words each holds.
    std::vector<std::pair<std::uint32_t, int>> rows;
    for (const char* table : {"P", "C"}) {
      HRelationIterator it;
      for (int ok = firstRow(storage, db->relationOf(findTableRow(*db, table)), it);
           ok != 0 && it.atEnd(storage.wordsPerPage) == 0; ok = nextRow(storage, it)) {
        HLockedElement record(*storage.alloc, it.current());
        if (record) rows.emplace_back(it.current(), record.size() / 4);
      }
    }
    ASSERT_FALSE(rows.empty());
    std::vector<Change> changes;
    std::string trace;
    for (int h = 1 + static_cast<int>(random() % 2); h > 0; --h) {
      const auto& [record, words] = rows[random() % rows.size()];
      const int word = static_cast<int>(random() % static_cast<std::uint32_t>(words));
      // Nothing, all ones, any number, or the element of another row.
      std::uint32_t value = 0;
      switch (random() % 4) {
        case 0: break;
        case 1: value = 0xFFFFFFFFu; break;
        case 2: value = static_cast<std::uint32_t>(random()); break;
        default: value = rows[random() % rows.size()].first; break;
      }
      changes.push_back({record, word, static_cast<std::int32_t>(value), true});
      trace += " " + std::to_string(record) + "@" + std::to_string(word) + "=" + std::to_string(value);
    }
    SCOPED_TRACE("copy " + std::to_string(copy) + ":" + trace);
    d.damageAndUse(std::move(db), changes, false);
    if (HasFatalFailure()) return;
  }
}
