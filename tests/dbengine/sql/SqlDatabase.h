/*
 * Builds a small database by writing catalog rows and table rows through the engine fixture, then
 * reopens the file for a session that parses and runs statements. The order matters: a table comes
 * first, then its rows, then an index, which is built over the rows present, and open() ends this
 * phase by dropping the fixture's manager. storage(), parse() and rows() work on the session and
 * belong after open().
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/plan/HQueryPlan.h"
#include "dbengine/sql/statements/sqlCommand.h"
#include "dbengine/storage/HLockedPage.h"
#include "foundation/grammar/HParseTree.h"
#include "tests/dbengine/storage/EngineFixture.h"

// A database file whose user tables, rows and indexes a test writes into the
// catalog directly, then opened for an engine session that runs the
// statements.
struct SqlDatabase {
  struct Column {
    const char* name;
    std::int32_t type;
    int notNull = 0;
  };
  // An INTEGER, a text, a REAL, or NULL.
  using Value = std::variant<std::monostate, std::int32_t, std::string, double>;

  std::uint32_t createTable(const char* name, std::vector<Column> columns) {
    // Catalog values are passed as a type and a pointer, so even constants need a variable to
    // point at; a null pointer stands for NULL.
    const std::int32_t zero = 0;
    const std::uint32_t table =
        engine.addCatalogRow(kDbTables, {{kTypeVarchar, name}, {kTypeRelation, nullptr}, {kTypeInteger, &zero}});
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(columns.size()); ++c) {
      const Column& column = columns[static_cast<std::size_t>(c - 1)];
      // The catalog stores the opposite flag, whether NULL is allowed: notNull 1 becomes 0.
      const std::int32_t nulls = column.notNull ? 0 : 1;
      engine.addCatalogRow(kDbColumns, {{kTypeVarchar, name},
                                        {kTypeVarchar, column.name},
                                        {kTypeInteger, &column.type},
                                        {kTypeInteger, &c},
                                        {kTypeInteger, &nulls}});
    }
    return table;
  }

  std::uint32_t createGenerator(const char* name, std::int32_t value) {
    return engine.addCatalogRow(kDbGenerators, {{kTypeVarchar, name}, {kTypeInteger, &value}});
  }

  // A committed row; its row number.
  std::int32_t addRow(std::uint32_t table, std::vector<Value> row) {
    // These entries point into row rather than copy from it, so row must stay unchanged until
    // storeRow returns, and the loop must go by reference.
    std::vector<HTypedValue> values;
    for (const Value& v : row) {
      if (const auto* i = std::get_if<std::int32_t>(&v)) {
        values.push_back({kTypeInteger, i});
      } else if (const auto* s = std::get_if<std::string>(&v)) {
        values.push_back({kTypeVarchar, s->c_str()});
      } else if (const auto* r = std::get_if<double>(&v)) {
        values.push_back({kTypeReal, r});
      } else {
        // The null pointer makes the value NULL; the type is INTEGER whatever the column's own
        // type is.
        values.push_back({kTypeInteger, nullptr});
      }
    }
    std::int32_t number = -1;
    std::uint32_t record = 0;
    EXPECT_EQ(storeRow(engine.storage(), table, values.data(), static_cast<int>(values.size()), 0, number, record), 1);
    return number;
  }

  // An index over the columns (1-based positions) and the rows already
  // there; with unique set also its key constraint.
  std::uint32_t addIndex(const char* table, const char* name, std::vector<std::int32_t> positions, int unique = 0) {
    const std::int32_t zero = 0;
    const std::int32_t isUnique = unique;
    // The constraint and the index share one name, and the key columns are listed under it in both
    // catalogs.
    if (unique) {
      const std::int32_t type = kConstraintUnique;
      engine.addCatalogRow(kDbConstraints, {{kTypeVarchar, table},
                                            {kTypeVarchar, name},
                                            {kTypeInteger, &type},
                                            {kTypeVarchar, name},
                                            {kTypeInteger, &zero}});
    }
    // Written with NULL index data at first; the handle is filled in at the end, once the index is
    // built.
    const std::uint32_t index = engine.addCatalogRow(kDbIndice, {{kTypeVarchar, table},
                                                                 {kTypeVarchar, name},
                                                                 {kTypeIndex, nullptr},
                                                                 {kTypeInteger, &zero},
                                                                 {kTypeInteger, &isUnique}});
    std::vector<HColumnDesc> columns;
    HRelationManager& db = *engine.db;
    const std::uint32_t tableRow = findTableRow(db, table);
    std::vector<HColumnDesc> all;
    EXPECT_EQ(loadTableColumns(db, tableRow, all), 1);
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(positions.size()); ++k) {
      // Positions count from 1 in the table, and k is the place in the key: positions {2, 1} give
      // the table's second column as k = 1 and its first as k = 2. Each position must lie between
      // 1 and the table's column count.
      const HColumnDesc& column = all[static_cast<std::size_t>(positions[static_cast<std::size_t>(k - 1)] - 1)];
      engine.addCatalogRow(kDbIndiceColumns,
                           {{kTypeVarchar, name}, {kTypeVarchar, column.name.text()}, {kTypeInteger, &k}});
      if (unique)
        engine.addCatalogRow(kDbConsColumns,
                             {{kTypeVarchar, name}, {kTypeVarchar, column.name.text()}, {kTypeInteger, &k}});
      columns.push_back(column);
    }
    const std::uint32_t handle = buildIndex(engine.storage(), tableRow, columns);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(setRecordWord(engine.storage(), index, catalogColumn::kIndexData + 1, handle), 1);
    return index;
  }

  // Hands the file over to the session; the catalog helpers are done.
  void open() {
    // The catalog rows are committed before the fixture's manager goes, and it goes before the
    // session opens the same path with its own. That one reports into the session's messages,
    // where errorText() finds them.
    engine.commitFile();
    engine.db.reset();
    session.setRelationManager(new HRelationManager(engine.path.c_str(), engine.options, &session.messages()));
    // A failed ASSERT leaves only open(); the calling test runs on.
    ASSERT_TRUE(session.relationManager()->isOpen());
  }

  HStorage& storage() { return session.relationManager()->storage; }

  // A failed parse is reported with the session's error text but still returns null, so the caller
  // must check before using the tree.
  HParseTree* parse(const char* text) {
    HParseTree* tree = parseCommand(session, text);
    EXPECT_NE(tree, nullptr) << text << ": " << session.errorText();
    return tree;
  }

  // Every row of an opened plan as texts ("NULL" for NULL), the values
  // read by the types and freed.
  std::vector<std::vector<std::string>> rows(HQueryPlan& plan, const std::vector<std::int32_t>& types) {
    std::vector<std::vector<std::string>> out;
    HRowSource& root = *plan.root;
    std::vector<std::int32_t> owned;
    root.outputTypes(owned);
    for (;;) {
      HRowValues row;
      int atEnd = 0;
      // The rows read so far are kept, with a "<failed>" row after them, so a comparison shows how
      // far the plan came.
      if (!root.fetch(storage(), row, atEnd, nullptr)) {
        out.push_back({"<failed>"});
        return out;
      }
      if (atEnd) return out;
      std::vector<std::string> texts;
      // Stops at the shorter of the two, so columns beyond the given types are left out of the
      // texts.
      for (std::size_t i = 0; i < types.size() && i < row.size(); ++i) {
        const std::uint32_t element = row[i];
        std::string text = "NULL";
        if (element != 0 && types[i] == kTypeInteger) {
          std::int32_t v = 0;
          text = readInteger(storage(), element, v) ? std::to_string(v) : "<bad>";
        } else if (element != 0 && types[i] == kTypeReal) {
          double v = 0;
          // Stays "<bad>" unless the read succeeds. %g keeps six significant digits and drops
          // trailing zeros: 3.0 gives "3" and 2.5 gives "2.5".
          char buffer[32] = "<bad>";
          if (readReal(storage(), element, v)) std::snprintf(buffer, sizeof buffer, "%g", v);
          text = buffer;
        } else if (element != 0 && types[i] == kTypeVarchar) {
          HLockedElement e(*storage().alloc, element);
          text = e ? std::string(reinterpret_cast<const char*>(e.bytes())) : "<bad>";
        } else if (element != 0) {
          text = std::to_string(element);
        }
        texts.push_back(text);
      }
      // Comes after the texts are copied out, since the elements freed here are the ones just
      // read.
      freeOwnedValues(storage(), row, owned);
      out.push_back(texts);
    }
  }

  // Declared before the session, so it is destroyed after it.
  EngineDb engine;
  HEngineSession session;
};
