/*
 * Runs HProjectOptions against real database files. Options form a tree stored in one table:
 * groups and values are both rows, and a row points to its group by parent id, with null for the
 * root. ProjectOptionsTest prepares the generator and table for tests of lookup, replacement and
 * failure. The last test builds a file from the payload statements instead, stores a small tree,
 * commits, and reads it back over a new connection.
 */
#include "dbaccess/HProjectOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DriverFixture.h"
#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HEngineOptions.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/HStorage.h"
#include "foundation/datamodel/HProjectOptionRow.h"

namespace {

// The count starts at -1, so a query that fails is not taken for zero rows. The name goes into the
// SQL literal as it is, so the caller must double any quote in it.
std::int32_t rowsNamed(HDatabase& database, const char* name) {
  std::int32_t count = -1;
  database.countRows(&count, "FROM project_option WHERE option_name = '%s'", name);
  return count;
}

// The project database as the payload maker makes it: a new file with
// 1024-byte pages, the statements of morvanta.sql run one per line.
void makePayloadDatabase(const std::string& path) {
  std::ifstream in(MORVANTA_PAYLOAD_SQL, std::ios::binary);
  ASSERT_TRUE(in) << MORVANTA_PAYLOAD_SQL;
  std::stringstream statements;
  statements << in.rdbuf();
  HEngineOptions options;
  options.pageFile.growthPages = 4;
  options.pageFile.growthPauseMilliseconds = 0;
  options.pageFile.commitPauseMilliseconds = 0;
  {
    // The block closes the storage before the engine opens the same file. The messages are
    // declared first because the storage keeps writing to them until it is destroyed.
    HStringBuilder messages;
    HStorage storage(&messages);
    ASSERT_EQ(createDatabase(storage, path.c_str(), 10, options.pageFile), 1) << messages.text();
  }
  HEngineDatabase engine(path.c_str(), options);
  HSessionRecord* session = engine.beginSession();
  ASSERT_NE(session, nullptr);
  std::string line;
  while (std::getline(statements, line)) {
    // The file is read in binary mode, so lines ending in CR LF still carry the CR, which must not
    // reach the SQL parser.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // A failing statement is reported with its text and the rest still run, so one pass shows all
    // the failures.
    EXPECT_EQ(engine.execute(session, line.c_str(), nullptr), 1) << line << ": " << engine.errorText();
  }
  engine.endSession(session);
}

}  // namespace

class ProjectOptionsTest : public DriverTest {
 protected:
  void SetUp() override {
    // The base SetUp opens the connection that everything below works on.
    DriverTest::SetUp();
    // Rows get their object_id from this generator.
    ASSERT_EQ(database->executeFormatted("%s", "CREATE GENERATOR object_id"), 1);
    options = std::make_unique<HProjectOptions>(database.get());
    ASSERT_EQ(options->createTable(), 1) << reports.text();
  }
  // Belongs to the derived class, so it is destroyed before the fixture's database, which it
  // refers to.
  std::unique_ptr<HProjectOptions> options;
};

TEST_F(ProjectOptionsTest, ValuesUnderTheRootAndUnderGroups) {
  // The root has no row and so no id. Its children hold a null parent, which SQL matches only with
  // IS NULL; an equals sign would find nothing.
  EXPECT_STREQ(HProjectOptions::parentCondition(options->root()).text(), "IS NULL");
  options->setInt(options->root(), "Width", 640);
  // Names are matched without regard to case: "Width" is found as "WIDTH", and "window" below
  // finds the node made as "Window" instead of making a second one.
  EXPECT_EQ(options->getInt(options->root(), "WIDTH", -1), 640);
  EXPECT_EQ(options->getInt(options->root(), "height", -1), -1);
  HOptionNode* window = options->node(options->root(), "Window");
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->objectId, 0);
  EXPECT_EQ(options->node(options->root(), "window")->objectId, window->objectId);
  EXPECT_EQ(HProjectOptions::parentCondition(window).text(), "= " + std::to_string(window->objectId));
  options->setInt(window, "width", 800);
  EXPECT_EQ(options->getInt(window, "width", -1), 800);
  // The same name under two parents is two separate values: the 800 under the window leaves the
  // 640 under the root alone.
  EXPECT_EQ(options->getInt(options->root(), "width", -1), 640);
  // A text of fewer than 4 characters is no integer.
  options->setText(window, "title", "abc");
  EXPECT_EQ(options->getInt(window, "title", 7), 7);
  options->setText(window, "it's", "quoted");
  // The doubled quote is SQL's way of writing one quote in a literal, so this finds the row named
  // it's.
  EXPECT_EQ(rowsNamed(*database, "it''s"), 1);
  EXPECT_EQ(reports.length(), 0) << reports.text();
}

TEST_F(ProjectOptionsTest, StoringTwiceKeepsOneRowUnderANewId) {
  options->setInt(options->root(), "count", 1);
  std::int32_t firstId = 0;
  database->selectInt(&firstId, nullptr, "%s", "SELECT object_id FROM project_option WHERE option_name = 'count'");
  options->setInt(options->root(), "count", 2);
  EXPECT_EQ(rowsNamed(*database, "count"), 1);
  EXPECT_EQ(options->getInt(options->root(), "count", 0), 2);
  std::int32_t secondId = 0;
  database->selectInt(&secondId, nullptr, "%s", "SELECT object_id FROM project_option WHERE option_name = 'count'");
  // Storing again replaces the row instead of updating it, so an object_id kept from an earlier
  // store no longer finds the value.
  EXPECT_NE(secondId, firstId);
}

// When the new row cannot be written, the old value stays.
TEST_F(ProjectOptionsTest, FailedStoreKeepsTheOldValue) {
  options->setInt(options->root(), "kept", 5);
  // A text longer than a RAW value holds cannot be stored.
  options->setText(options->root(), "kept", std::string(300, 'x').c_str());
  EXPECT_NE(std::string(reports.text()).find("Raw data is too long"), std::string::npos) << reports.text();
  // The refused text neither changes nor removes the stored 5, and the row count shows that no
  // partial second row is left behind.
  EXPECT_EQ(options->getInt(options->root(), "kept", -1), 5);
  EXPECT_EQ(rowsNamed(*database, "kept"), 1);
}

// The setup program's own project database: its table comes from the
// payload statements, its generator is made when first needed; the tree
// survives a commit and a new connection.
TEST_F(DriverTest, OptionsStoredIntoThePayloadDatabase) {
  // Closes the connection SetUp made, as this test works on another file.
  database.reset();
  path = folder.file("morvanta.mvq");
  makePayloadDatabase(path);
  database.reset(connect());
  ASSERT_NE(database, nullptr);
  {
    HProjectOptions options(database.get());
    HOptionNode* view = options.node(options.root(), "view");
    ASSERT_NE(view, nullptr) << reports.text();
    HOptionNode* columns = options.node(view, "columns");
    ASSERT_NE(columns, nullptr);
    options.setInt(view, "zoom", 150);
    options.setInt(columns, "first", 120);
    options.setText(columns, "order", "name,url");
    // The connection is closed next, so the tree must be committed for the second one to find it.
    ASSERT_EQ(database->commit(), 1);
  }
  // Resetting first closes the old connection before the file is opened again. In reset(connect())
  // alone, the new connection would be made while the old one was still open.
  database.reset();
  database.reset(connect());
  HProjectOptions options(database.get());
  HOptionNode* view = options.node(options.root(), "VIEW");
  ASSERT_NE(view, nullptr);
  HOptionNode* columns = options.node(view, "columns");
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(options.getInt(view, "zoom", 0), 150);
  EXPECT_EQ(options.getInt(columns, "first", 0), 120);
  HString order;
  database->selectString(order, "%s", "SELECT option_name FROM project_option WHERE option_name = 'order'");
  EXPECT_STREQ(order.text(), "order");
  std::int32_t total = 0;
  database->countRows(&total, "%s", "FROM project_option");
  // The rows are view, columns, zoom, first and order. Both groups count as rows, and looking them
  // up again over the new connection added none.
  EXPECT_EQ(total, 5);
  EXPECT_EQ(reports.length(), 0) << reports.text();
}
