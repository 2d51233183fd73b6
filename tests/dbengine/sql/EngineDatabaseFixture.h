#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HEngineOptions.h"
#include "dbengine/sql/HFetchBuffer.h"
#include "dbengine/sql/queryExecution.h"
#include "dbengine/storage/HRelationIterator.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/catalogLookups.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/rowOperations.h"
#include "dbengine/storage/rowStamps.h"
#include "dbengine/storage/systemCatalog.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HStringBuilder.h"
#include "tests/support/TempFolder.h"

// A new database file in a temporary folder opened by the engine front end,
// with one connection session, and helpers that look at what the catalog
// and the tables hold.
struct EngineDatabase {
  EngineDatabase() : path(folder.file("engine.mvd")) {
    options.pageFile.growthPauseMilliseconds = 0;
    options.pageFile.commitPauseMilliseconds = 0;
    HStringBuilder messages;
    HStorage storage(&messages);
    EXPECT_EQ(createDatabase(storage, path.c_str(), 10, options.pageFile), 1) << messages.text();
    open();
  }
  ~EngineDatabase() { close(); }

  void open() {
    engine = std::make_unique<HEngineDatabase>(path.c_str(), options);
    ASSERT_TRUE(engine->isOpen()) << engine->errorText();
    session = engine->beginSession();
    ASSERT_NE(session, nullptr);
  }
  void close() {
    if (!engine) return;
    engine->endSession(session);
    session = nullptr;
    engine.reset();
  }
  void reopen() {
    close();
    open();
  }

  // Runs the statement in the connection session; true when it succeeded.
  bool run(const char* text) { return engine->execute(session, text, nullptr) == 1; }
  std::string said() const { return engine->errorText(); }
  std::int32_t code() const { return engine->errorCode(); }

  // The rows of a query, each as its values joined by "|" (NULL as
  // "null", numbers in the given printf form of a double), or {"failed"}.
  std::vector<std::string> select(const char* text, int columns, const char* numberForm = "%g") {
    HFetchBuffer buffer(columns, session);
    std::vector<std::vector<char>> data(static_cast<std::size_t>(columns), std::vector<char>(256));
    for (int i = 0; i < columns; ++i) buffer.set(i, 0, data[static_cast<std::size_t>(i)].data(), 256);
    if (runQuery(*engine, &buffer, text, nullptr) != 1) return {"failed"};
    std::vector<std::string> rows;
    for (int end = 0;;) {
      if (fetchRow(*engine, buffer, end) != 1) {
        rows = {"failed"};
        break;
      }
      if (end) break;
      std::string row;
      for (int i = 0; i < columns; ++i) {
        const HBindSlot& slot = *buffer.slot(i);
        const char* bytes = data[static_cast<std::size_t>(i)].data();
        char number[40];
        if (slot.isNull) {
          std::snprintf(number, sizeof number, "null");
        } else if (slot.type == kTypeInteger) {
          std::int32_t v = 0;
          std::memcpy(&v, bytes, 4);
          std::snprintf(number, sizeof number, numberForm, static_cast<double>(v));
        } else if (slot.type == kTypeReal) {
          double v = 0;
          std::memcpy(&v, bytes, 8);
          std::snprintf(number, sizeof number, numberForm, v);
        }
        row += (i ? "|" : "") +
               std::string(slot.isNull || slot.type == kTypeInteger || slot.type == kTypeReal ? number : bytes);
      }
      rows.push_back(row);
    }
    closeQuery(*engine, buffer);
    return rows;
  }

  HRelationManager& db() { return *engine->relationManager(); }
  std::uint32_t table(const char* name) { return findTableRow(db(), name); }
  std::vector<HColumnDesc> columns(const char* name) {
    std::vector<HColumnDesc> out;
    EXPECT_EQ(loadTableColumns(db(), table(name), out), 1);
    return out;
  }
  int countRows(std::uint32_t relation) {
    HStorage& s = db().storage;
    HRelationIterator it;
    int n = 0;
    for (int ok = firstRow(s, relation, it); ok != 0 && it.atEnd(s.wordsPerPage) == 0; ok = nextRow(s, it)) ++n;
    return n;
  }
  // The number of rows of every catalog relation except the sessions'.
  std::vector<int> catalogCounts() {
    std::vector<int> counts;
    for (int r = 0; r < kSystemRelationCount; ++r)
      if (r != kDbSessions) counts.push_back(countRows(db().systemRelationOf(r)));
    return counts;
  }
  // Stores a row of INTEGER values (nullopt: NULL) through the row
  // operations in the connection session, uncommitted.
  bool insertIntegers(const char* name, std::vector<std::optional<std::int32_t>> row) {
    std::vector<std::int32_t> ints(row.size());
    std::vector<HTypedValue> values;
    for (std::size_t i = 0; i < row.size(); ++i) {
      ints[i] = row[i].value_or(0);
      values.push_back({kTypeInteger, row[i] ? &ints[i] : nullptr});
    }
    std::int32_t number = -1;
    return insertTableRow(db(), table(name), values.data(), static_cast<int>(values.size()), *session, number) == 1;
  }

  TempFolder folder;
  std::string path;
  HEngineOptions options;
  std::unique_ptr<HEngineDatabase> engine;
  HSessionRecord* session = nullptr;
};
