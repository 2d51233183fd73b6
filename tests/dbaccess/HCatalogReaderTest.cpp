/*
 * Checks that reading a database's schema gives a description faithful enough to rebuild it. One
 * test creates tables, keys, a reference and a generator by statements, compares the description
 * with a fixed text, then writes it out again as statements for a second file and compares the two
 * descriptions. The other reads a database that has a generator but no tables.
 */
#include "dbaccess/engine/HCatalogReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "dbaccess/schema/RDBDesc.h"

namespace {

// The order matters here too: both tables come before their constraints, and the key poi_pk exists
// before link_fk1 refers to it.
const char* const kSchema[] = {
    "CREATE TABLE poi (object_id INTEGER NOT NULL,name VARCHAR NOT NULL,score REAL,seen DATE,data RAW,note TEXT,"
    "blob BLOB)",
    "ALTER TABLE poi ADD CONSTRAINT poi_pk PRIMARY KEY (object_id)",
    "ALTER TABLE poi ADD CONSTRAINT poi_name UNIQUE (name)",
    "CREATE TABLE link (from_id INTEGER NOT NULL,to_id INTEGER,label VARCHAR NOT NULL)",
    "ALTER TABLE link ADD CONSTRAINT link_pk PRIMARY KEY (from_id,label)",
    "ALTER TABLE link ADD CONSTRAINT link_fk1 FOREIGN KEY (to_id) REFERENCES poi (object_id)",
    "CREATE GENERATOR object_id",
};

// The statements that recreate the description: tables, then keys, then
// references, so that every referenced key exists first.
std::vector<std::string> ddlOf(const RDBDesc& desc, HDatabase& database) {
  std::vector<std::string> out;
  for (int i = 0; i < desc.tables->count(); ++i) out.push_back(desc.tables->at(i)->createSql(database).text());
  // A separate pass, because a reference in one table may name a key of a table that comes later
  // in the list. Here link is listed before poi yet refers to it.
  for (int i = 0; i < desc.tables->count(); ++i) {
    const RDBDescTable* table = desc.tables->at(i);
    for (int k = 0; k < table->uniques->count(); ++k)
      out.push_back(table->uniques->at(k)->addConstraintSql(table->name).text());
  }
  for (int i = 0; i < desc.tables->count(); ++i) {
    const RDBDescTable* table = desc.tables->at(i);
    for (int k = 0; k < table->refs->count(); ++k)
      out.push_back(table->refs->at(k)->addConstraintSql(table->name).text());
  }
  return out;
}

}  // namespace

// The description read from a database made by DDL says what the DDL said;
// written out as DDL, run into a second file and read again, it is equal.
TEST_F(DriverTest, CatalogRoundTripThroughTheDdlWriter) {
  for (const char* statement : kSchema) ASSERT_EQ(database->executeFormatted("%s", statement), 1) << statement;
  RDBDesc first;
  database->readSchema(first);
  EXPECT_EQ(reports.length(), 0) << reports.text();
  // The description is not a literal echo of the statements. Tables appear as link, poi although
  // poi was created first, REAL reads back as NUMBER(18,2), DATE as TIMESTAMP and TEXT as BLOB
  // CHAR. The INTEGER columns object_id and to_id, the two ends of the reference, come back as ID,
  // while from_id stays INTEGER.
  EXPECT_EQ(std::string(first.describe().text()),
            "TABLE link\n"
            " from_id  INTEGER NOT NULL\n"
            " to_id  ID NULL\n"
            " label  VARCHAR NOT NULL\n"
            " CONSTRAINT PRIMARY KEY link_pk(from_id,label)\n"
            " CONSTRAINT link_fk1 FOREIGN KEY (to_id) REFERENCES poi (object_id)\n"
            "\n"
            "TABLE poi\n"
            " object_id  ID NOT NULL\n"
            " name  VARCHAR NOT NULL\n"
            " score  NUMBER(18,2) NULL\n"
            " seen  TIMESTAMP NULL\n"
            " data  RAW NULL\n"
            " note  BLOB CHAR NULL\n"
            " blob  BLOB DATA NULL\n"
            " CONSTRAINT PRIMARY KEY poi_pk(object_id)\n"
            " CONSTRAINT UNIQUE poi_name(name)\n"
            "\n"
            "SEQUENCE object_id\n"
            "  INCREMENT 1\n"
            "\n");
  RDBDescColumn* objectId = first.findColumn("poi.object_id");
  ASSERT_NE(objectId, nullptr);
  EXPECT_EQ(objectId->parm1, 10);
  EXPECT_EQ(first.findColumn("link.to_id")->type, kColumnObjectId);
  ASSERT_EQ(first.seqs->count(), 1);
  EXPECT_EQ(first.seqs->at(0)->last, 1);

  // With path changed, connect opens a second file; the first database stays open beside it.
  path = folder.file("copy.mvd");
  std::unique_ptr<HDatabase> copy(connect());
  ASSERT_NE(copy, nullptr);
  // The statements run in list order, and the first that fails ends the test, as later ones may
  // depend on it.
  for (const std::string& statement : ddlOf(first, *copy)) {
    ASSERT_FALSE(statement.empty());
    ASSERT_EQ(copy->executeFormatted("%s", statement.c_str()), 1) << statement << "\n" << reports.text();
  }
  // ddlOf writes no generators, so this one is made by hand. Without it the SEQUENCE part would be
  // absent from the second description and the texts would differ.
  ASSERT_EQ(copy->executeFormatted("%s", "CREATE GENERATOR object_id"), 1);
  RDBDesc second;
  copy->readSchema(second);
  EXPECT_EQ(std::string(second.describe().text()), std::string(first.describe().text()));
}

TEST_F(DriverTest, CatalogOfAnEmptyDatabase) {
  // The generator is the only object in the file, so the table list must come back empty, not
  // null, and without a report.
  ASSERT_EQ(database->executeFormatted("%s", "CREATE GENERATOR g"), 1);
  RDBDesc desc;
  database->readSchema(desc);
  EXPECT_EQ(desc.version, 0);
  EXPECT_EQ(desc.tables->count(), 0);
  ASSERT_EQ(desc.seqs->count(), 1);
  EXPECT_STREQ(desc.seqs->at(0)->name, "g");
  EXPECT_EQ(reports.length(), 0) << reports.text();
}
