/*
 * Creates a database file in a temporary folder and opens it through a relation manager, so tests
 * can work on real storage without running SQL. The table and key helpers go through
 * addCatalogRow, which stores a row and enters it in the system indexes; a table has to exist
 * before a key is built over it. The record address createTable returns identifies the table in
 * the row helpers. Those insert through the manager but read stamps, links and values straight
 * from the records.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/catalogLookups.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/rowOperations.h"
#include "dbengine/storage/rowStamps.h"
#include "dbengine/storage/systemCatalog.h"
#include "dbengine/storage/transactions.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HStringBuilder.h"
#include "tests/support/TempFolder.h"

// A database file with its catalog in a temporary folder, opened through
// the relation manager, with helpers that write the catalog rows of user
// tables, keys and foreign keys the way table definitions leave them.
struct EngineDb {
  explicit EngineDb(int exponent = 10) : path(folder.file("test.mvd")) {
    // Set before the file is created and opened, as both calls take the options; the tests then do
    // not wait on growth or commit.
    options.growthPauseMilliseconds = 0;
    options.commitPauseMilliseconds = 0;
    HStorage storage(&messages);
    // The result is kept in a member because a gtest ASSERT cannot return from a constructor;
    // tests check created themselves.
    created = createDatabase(storage, path.c_str(), exponent, options);
    open();
  }

  void open() {
    // The old manager has to be gone before the new one opens the same file. Assignment alone
    // would build the new one while the old one still exists.
    db.reset();
    db = std::make_unique<HRelationManager>(path.c_str(), options, &messages);
  }
  // Drops the page store without committing, as a killed process would.
  void crash() { open(); }
  // A failed ASSERT leaves only this helper; the calling test goes on.
  void commitFile() { ASSERT_EQ(db->storage.flush(), 1); }

  HStorage& storage() { return db->storage; }
  // Searches everything gathered since the last clear, so call clearMessages() first when an
  // earlier step may have left the same text.
  bool said(const char* text) const { return std::string(messages.text()).find(text) != std::string::npos; }
  void clearMessages() {
    messages.reset();
    db->errorCode = 0;
  }

  // Stores a committed catalog row and adds it to the system indexes of its
  // relation.
  std::uint32_t addCatalogRow(int r, std::vector<HTypedValue> values) {
    // Both are filled in by storeRow: the row number goes into the indexes, the record address
    // goes back to the caller.
    std::int32_t row = -1;
    std::uint32_t record = 0;
    EXPECT_EQ(
        storeRow(storage(), db->systemTableRow(r), values.data(), static_cast<int>(values.size()), 0, row, record), 1);
    // Every system index over this relation needs an entry, or lookups through that index would
    // miss the row.
    for (int i = 0; i < kSystemIndexCount; ++i) {
      if (systemIndex(i).relation != r) continue;
      const std::vector<HColumnDesc> keys = systemIndexKeys(i);
      EXPECT_EQ(indexInsert(storage(), indexHandleOf(*db, db->systemIndexRow(i)), db->systemRelationOf(r), row, keys),
                1);
    }
    // Stored beside the row operations: the cached catalog answers go too.
    db->catalogRows.forgetRelation(r);
    return record;
  }

  // A table of INTEGER columns named C1, C2, ...; nullable unless listed.
  std::uint32_t createTable(const char* name, int columns, std::vector<int> notNull = {}) {
    // Typed values hold pointers, so the locals whose addresses go into them must live until
    // addCatalogRow returns.
    const std::int32_t zero = 0;
    const std::uint32_t table =
        addCatalogRow(kDbTables, {{kTypeVarchar, name}, {kTypeRelation, nullptr}, {kTypeInteger, &zero}});
    for (int c = 1; c <= columns; ++c) {
      const std::string column = "C" + std::to_string(c);
      const std::int32_t type = kTypeInteger;
      // Column numbers start at 1: with notNull {2}, C2 gets 0 and the other columns get 1.
      const std::int32_t nulls = std::find(notNull.begin(), notNull.end(), c) == notNull.end() ? 1 : 0;
      addCatalogRow(kDbColumns, {{kTypeVarchar, name},
                                 {kTypeVarchar, column.c_str()},
                                 {kTypeInteger, &type},
                                 {kTypeInteger, &c},
                                 {kTypeInteger, &nulls}});
    }
    return table;
  }

  // A primary key (type 0) or unique constraint (1) over the columns, with
  // its index built over the rows the table has.
  void addKey(const char* table, const char* name, std::vector<int> columns, std::int32_t type = 0) {
    // Constraint and index share one name, and the key columns are written twice, once for each of
    // them.
    const std::int32_t zero = 0;
    const std::int32_t one = 1;
    addCatalogRow(kDbConstraints, {{kTypeVarchar, table},
                                   {kTypeVarchar, name},
                                   {kTypeInteger, &type},
                                   {kTypeVarchar, name},
                                   {kTypeInteger, &zero}});
    // Stored without an index handle at first; the address is kept so the handle can be filled in
    // once the index is built.
    const std::uint32_t index = addCatalogRow(kDbIndice, {{kTypeVarchar, table},
                                                          {kTypeVarchar, name},
                                                          {kTypeIndex, nullptr},
                                                          {kTypeInteger, &zero},
                                                          {kTypeInteger, &one}});
    std::vector<HColumnDesc> keys;
    // k is the place within the key, while columns holds table column numbers: {3, 1} gives C3
    // place 1 and C1 place 2.
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(columns.size()); ++k) {
      const std::string column = "C" + std::to_string(columns[static_cast<std::size_t>(k - 1)]);
      addCatalogRow(kDbConsColumns, {{kTypeVarchar, name}, {kTypeVarchar, column.c_str()}, {kTypeInteger, &k}});
      addCatalogRow(kDbIndiceColumns, {{kTypeVarchar, name}, {kTypeVarchar, column.c_str()}, {kTypeInteger, &k}});
      keys.push_back({HString(column.c_str()), kTypeInteger, columns[static_cast<std::size_t>(k - 1)], 1});
    }
    const std::uint32_t handle = buildIndex(storage(), findTableRow(*db, table), keys);
    // A handle of 0 means the build failed and must not be written into the catalog.
    ASSERT_NE(handle, 0u);
    // Puts the handle into the stored index row in place, so that the row leads to the index just
    // built.
    ASSERT_EQ(setRecordWord(storage(), index, catalogColumn::kIndexData + 1, handle), 1);
  }

  void addForeignKey(const char* table, const char* name, std::vector<int> columns, const char* referenced) {
    // Writes catalog rows only and builds no index. The referenced name takes the fourth value,
    // where addKey repeats the key's own name; nothing here checks that it exists.
    const std::int32_t two = kConstraintForeignKey;
    const std::int32_t zero = 0;
    addCatalogRow(kDbConstraints, {{kTypeVarchar, table},
                                   {kTypeVarchar, name},
                                   {kTypeInteger, &two},
                                   {kTypeVarchar, referenced},
                                   {kTypeInteger, &zero}});
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(columns.size()); ++k) {
      const std::string column = "C" + std::to_string(columns[static_cast<std::size_t>(k - 1)]);
      addCatalogRow(kDbConsColumns, {{kTypeVarchar, name}, {kTypeVarchar, column.c_str()}, {kTypeInteger, &k}});
    }
  }

  // Inserts a row of INTEGER values (nullopt for NULL); the row number or -1.
  std::int32_t insert(HSessionRecord& session, std::uint32_t table, std::vector<std::optional<std::int32_t>> row) {
    // Sized once and not grown afterwards, because values points into it and a reallocation would
    // leave those pointers dangling. For {5, nullopt} the second value gets a null pointer, and
    // its 0 in ints goes unused.
    std::vector<std::int32_t> ints(row.size());
    std::vector<HTypedValue> values;
    for (std::size_t i = 0; i < row.size(); ++i) {
      ints[i] = row[i].value_or(0);
      values.push_back({kTypeInteger, row[i] ? &ints[i] : nullptr});
    }
    std::int32_t number = -1;
    return insertTableRow(*db, table, values.data(), static_cast<int>(values.size()), session, number) != 0 ? number
                                                                                                            : -1;
  }

  // Turns a row number into the address of its record, or 0 when getRow fails. stamp(), link() and
  // value() all go through it.
  std::uint32_t element(std::uint32_t table, std::int32_t row) {
    std::uint32_t e = 0;
    return getRow(storage(), db->relationOf(table), row, e) != 0 ? e : 0;
  }
  // Word 0 of the record is the stamp that seen() judges visibility by; link() reads word 1.
  std::uint32_t stamp(std::uint32_t table, std::int32_t row) {
    std::uint32_t s = 0;
    recordWord(storage(), element(table, row), 0, s);
    return s;
  }
  std::uint32_t link(std::uint32_t table, std::int32_t row) {
    std::uint32_t s = 0;
    recordWord(storage(), element(table, row), 1, s);
    return s;
  }
  std::int32_t value(std::uint32_t table, std::int32_t row, int column) {
    std::int32_t v = 0;
    recordInteger(storage(), element(table, row), column, v);
    return v;
  }

  // Row numbers of the rows in the relation.
  std::vector<std::int32_t> rows(std::uint32_t relation) {
    // Takes a relation handle, not a table address: callers convert with relationOf or
    // systemRelationOf. A failing step ends the walk quietly with the rows found so far.
    std::vector<std::int32_t> out;
    HRelationIterator it;
    int ok = firstRow(storage(), relation, it);
    while (ok != 0 && it.atEnd(storage().wordsPerPage) == 0) {
      out.push_back(it.rowNumber(storage().wordsPerPage));
      ok = nextRow(storage(), it);
    }
    return out;
  }
  int countRows(int r) { return static_cast<int>(rows(db->systemRelationOf(r)).size()); }
  // The first column of every row a session sees.
  std::vector<std::int32_t> seen(std::uint32_t table, const HSessionRecord& session) {
    std::vector<std::int32_t> out;
    // The relation may also hold rows this session must not see, so each stamp is judged against
    // the session's slot. Results keep the order of the relation.
    for (std::int32_t row : rows(db->relationOf(table)))
      if (rowVisibility(stamp(table, row), true, session.slot, false) == HRowVisibility::kVisible)
        out.push_back(value(table, row, 1));
    return out;
  }

  HSessionRecord session() {
    HSessionRecord s;
    EXPECT_EQ(db->addSession(s), 1);
    return s;
  }

  // Declaration order matters: path is built from folder, and db comes after the folder, options
  // and messages it uses, so it is destroyed before them.
  TempFolder folder;
  std::string path;
  HPageFileOptions options;
  HStringBuilder messages;
  std::unique_ptr<HRelationManager> db;
  int created = 0;
};
