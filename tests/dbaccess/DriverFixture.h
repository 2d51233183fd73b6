/*
 * Gives the driver tests a table to work on and an open database to run it in. Item is the C++
 * side of one row, and ItemMapping ties its members to the columns of kItemTable by byte offsets.
 * DriverTest opens a fresh database file for each test and sends the reports of its connections
 * into one text, which tests check for emptiness or print when something fails. A test creates the
 * item table itself, since SetUp only opens the connection.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dbaccess/HDatabase.h"
#include "dbaccess/HDatabaseErrorSink.h"
#include "dbaccess/HSqlTableMapping.h"
#include "dbaccess/engine/HTesselDesktop.h"
#include "foundation/datamodel/HLongRawType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTimestampType.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/time/HDate.h"
#include "foundation/time/HDateTime.h"
#include "tests/support/TempFolder.h"

// One row of the test table item, with a member of every kind the driver
// moves.
struct Item {
  Item() : data(64), blob(64) {}
  // The row owns name and note, so whatever fills them must allocate with new[].
  ~Item() {
    delete[] name;
    delete[] note;
  }
  // A copy would share name and note and free them twice.
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  std::int32_t id = 0;
  char* name = nullptr;
  double amount = 0;
  HDate day;
  HDateTime stamp;
  char* note = nullptr;
  HMemoryStream data;
  HMemoryStream blob;
};

constexpr const char* kItemTable =
    "CREATE TABLE item (id INTEGER NOT NULL,name VARCHAR,amount REAL,day DATE,stamp DATE,note TEXT,data RAW,"
    "blob BLOB)";

inline std::int32_t itemOffset(const Item& item, const void* member) {
  return static_cast<std::int32_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&item));
}

// The columns of item in table order; Item is no standard-layout type, so
// the offsets are measured on an object.
class ItemMapping : public HSqlTableMapping {
 public:
  // Maps only the first columns of the table: 3 gives id, name and amount. A smaller count lets a
  // test move rows without the later kinds.
  explicit ItemMapping(int columns = 8) : HSqlTableMapping("item", nullptr, 0) {
    Item probe;
    if (columns > 0) addColumn("id", itemOffset(probe, &probe.id), kBindingId);
    if (columns > 1) addColumn("name", itemOffset(probe, &probe.name), kBindingString);
    if (columns > 2) addColumn("amount", itemOffset(probe, &probe.amount), kBindingReal);
    if (columns > 3) addColumn("day", itemOffset(probe, &probe.day), kBindingDate);
    if (columns > 4) addColumn("stamp", new HMemberPath(itemOffset(probe, &probe.stamp)), new HTimestampType());
    if (columns > 5) addColumn("note", new HMemberPath(itemOffset(probe, &probe.note)), new HLongStringType(16));
    if (columns > 6) addColumn("data", new HMemberPath(itemOffset(probe, &probe.data)), new HRawType());
    if (columns > 7) addColumn("blob", new HMemberPath(itemOffset(probe, &probe.blob)), new HLongRawType(16));
  }
  void* newObject() override { return new Item(); }
  void deleteObject(void* object) override { delete static_cast<Item*>(object); }
  void deleteResults(HPtrArrayBase* results) override { delete static_cast<HPtrArray<Item>*>(results); }
};

using ItemArray = HPtrArray<Item>;

inline std::string streamText(const HMemoryStream& stream) {
  // The text is sized first and then filled in place; an empty stream skips the copy.
  std::string out(static_cast<std::size_t>(stream.contentSize()), '\0');
  if (!out.empty()) stream.copyOut(0, out.data(), static_cast<int>(out.size()));
  return out;
}

inline void setStream(HMemoryStream& stream, const std::string& bytes) {
  stream.clear();
  if (!bytes.empty()) stream.writeAt(0, bytes.data(), static_cast<int>(bytes.size()));
  stream.rewind();
}

// Every database the tests open gets no settling pauses.
inline void quickDriverSettings() {
  // The settings are reached through the class, not through one desktop, so they must be set
  // before the first open and stay in force for later ones.
  HTesselDesktop::settings().growthPauseMilliseconds = 0;
  HTesselDesktop::settings().commitPauseMilliseconds = 0;
}

// A new database file in a temporary folder, opened through the driver with
// an error sink that collects every report.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quickDriverSettings();
    path = folder.file("driver.mvd");
    database.reset(connect());
    ASSERT_NE(database, nullptr) << (desktop.errorText() ? desktop.errorText() : "");
  }

  // Opens whatever path holds at the time of the call, so a test can change path and connect again
  // to reach a second file. The caller owns the result, which is null when the open fails.
  HDatabase* connect(const char* mode = nullptr) {
    HDatabase* connection = desktop.open(mode, nullptr, path.c_str());
    if (connection) connection->setErrorSink(new HStandardErrorSink(&reports));
    return connection;
  }

  // A failed assertion leaves only this helper; the calling test runs on.
  void makeItemTable() { ASSERT_EQ(database->executeFormatted("%s", kItemTable), 1) << reports.text(); }

  TempFolder folder;
  std::string path;
  HTesselDesktop desktop;
  HStringBuilder reports;
  // Declared last and so destroyed first, while the desktop, the reports its sink writes to and
  // the folder with its file still exist.
  std::unique_ptr<HDatabase> database;
};
