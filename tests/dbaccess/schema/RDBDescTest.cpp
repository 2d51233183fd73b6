/*
 * Checks the schema description classes without an engine: listings, DDL texts, lookups, sorting,
 * the marking of identifier columns, and the row layout that HTableDescMapping derives from a
 * table. Most tests start from sample(), whose two tables are joined by a reference, and compare
 * exact strings, so a change in spacing or line feeds in the generated text fails here.
 * TestDatabase stands in as the driver where createSql needs one.
 */
#include "dbaccess/schema/RDBDesc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "dbaccess/schema/HTableDescMapping.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/time/HDate.h"
#include "tests/dbaccess/TestDatabase.h"

namespace {

// An empty HString is told by its length, so its text() is not used to build the std::string.
std::string text(const HString& s) { return s.length() ? s.text() : ""; }

// poi (object_id ID key, name, parent reference) and tag (id, poi_id).
RDBDesc* sample() {
  // The caller owns the result and deletes the tables and columns with it.
  auto* desc = new RDBDesc(3);
  auto* poi = new RDBDescTable("poi");
  auto* id = new RDBDescColumn("object_id", kColumnInteger, 0, 0);
  auto* name = new RDBDescColumn("name", kColumnText, 100, 0);
  name->isnull = 1;
  poi->columns->add(id);
  poi->columns->add(name);
  // The second argument marks the primary key: 1 gives PRIMARY KEY, 0 gives UNIQUE in both
  // listings and DDL.
  poi->uniques->add(new RDBDescUnique("poi_pk", 1, id));
  poi->uniques->add(new RDBDescUnique("poi_name", 0, name));
  auto* tag = new RDBDescTable("tag");
  auto* poiId = new RDBDescColumn("poi_id", kColumnInteger, 0, 0);
  tag->columns->add(poiId);
  desc->tables->add(poi);
  desc->tables->add(tag);
  // Comes last because the target key is looked up by name among the tables already added to desc.
  EXPECT_EQ(desc->addReference(tag, "fk1", "poi_pk", poiId), 1);
  return desc;
}

}  // namespace

TEST(RDBDesc, ListingTexts) {
  RDBDescColumn column("title", kColumnText, 100, 0);
  column.isnull = 1;
  // The comment takes 10 bytes with its NUL, so 16 are enough.
  column.comments = new char[16];
  std::strcpy(column.comments, "say \"hi\"\n");
  // Quotes and the line feed are escaped, which keeps a column's listing on one line whatever its
  // comment holds.
  EXPECT_EQ(text(column.describe()), "title  VARCHAR(100) NULL /* \"say \\\"hi\\\"\\n\" */");
  struct Case {
    int kind, parm1, parm2;
    const char* word;
  };
  // A text column with length 0 lists as plain VARCHAR, while the title column above with 100
  // lists as VARCHAR(100). Kind 0 shows the fallback for a kind without a word.
  const Case cases[] = {{1, 0, 0, "VARCHAR"}, {2, 0, 0, "INTEGER"}, {3, 18, 2, "NUMBER(18,2)"}, {4, 0, 0, "BLOB CHAR"},
                        {5, 0, 0, "DATE"},    {6, 0, 0, "ID"},      {7, 0, 0, "BLOB DATA"},     {8, 0, 0, "TIMESTAMP"},
                        {9, 0, 0, "RAW"},     {0, 0, 0, "???"}};
  for (const Case& c : cases) EXPECT_EQ(text(RDBDescColumn::kindWord(c.kind, c.parm1, c.parm2)), c.word) << c.kind;

  std::unique_ptr<RDBDesc> desc(sample());
  EXPECT_EQ(text(desc->describe()),
            "TABLE poi\n"
            " object_id  INTEGER NOT NULL\n"
            " name  VARCHAR(100) NULL\n"
            " CONSTRAINT PRIMARY KEY poi_pk(object_id)\n"
            " CONSTRAINT UNIQUE poi_name(name)\n"
            "\n"
            "TABLE tag\n"
            " poi_id  INTEGER NOT NULL\n"
            " CONSTRAINT tag_fk1 FOREIGN KEY (poi_id) REFERENCES poi (object_id)\n"
            "\n");
  // A reference without table and key can still be listed: placeholders take the place of the
  // target, whereas addConstraintSql gives an empty text for such a reference.
  RDBDescReference dangling("r", nullptr, nullptr, desc->tables->at(1)->columns->at(0));
  EXPECT_EQ(text(dangling.describe()), "r FOREIGN KEY (poi_id) REFERENCES ??? (?]");

  RDBDescView view("v", "SELECT a\nFROM t");
  view.columns->add(new RDBDescColumn("a", kColumnText, 0, 0));
  // The listing puts a backslash before the line feed inside the body; createSql passes the body
  // on unchanged, since it has to be valid SQL.
  EXPECT_EQ(text(view.describe()), "VIEW v\n  a\nSOURCE:\nSELECT a\\\nFROM t\n  /* END OF SOURCE */\n");
  EXPECT_EQ(text(view.createSql()), "CREATE VIEW v (\n  a) AS\nSELECT a\nFROM t");
  RDBDescSequence sequence("object_id");
  EXPECT_EQ(text(sequence.describe()), "SEQUENCE object_id\n  INCREMENT 1\n");
  EXPECT_EQ(text(RDBDesc().describe()), "");
}

// DDL refuses what would not be a statement: a table without columns, a
// key without columns, a reference without its target.
TEST(RDBDesc, DdlTextsAndRefusals) {
  std::unique_ptr<RDBDesc> desc(sample());
  TestDatabase database;
  RDBDescTable* poi = desc->tables->at(0);
  RDBDescTable* tag = desc->tables->at(1);
  // The recording driver writes no column definitions: no statement.
  EXPECT_EQ(text(poi->createSql(database)), "");
  EXPECT_EQ(text(poi->dropSql()), "DROP TABLE poi");
  EXPECT_EQ(text(poi->uniques->at(0)->addConstraintSql("poi")),
            "ALTER TABLE poi ADD CONSTRAINT poi_pk PRIMARY KEY (object_id)");
  EXPECT_EQ(text(poi->uniques->at(1)->addConstraintSql("poi")),
            "ALTER TABLE poi ADD CONSTRAINT poi_name UNIQUE (name)");
  // The reference was added as fk1; the constraint name carries the table in front, giving
  // tag_fk1.
  EXPECT_EQ(text(tag->refs->at(0)->addConstraintSql("tag")),
            "ALTER TABLE tag ADD CONSTRAINT tag_fk1 FOREIGN KEY (poi_id) REFERENCES poi (object_id)");
  RDBDescTable empty("e");
  EXPECT_EQ(text(empty.createSql(database)), "");
  RDBDescUnique keyless("k");
  EXPECT_EQ(text(keyless.addConstraintSql("e")), "");
  RDBDescReference targetless("r", nullptr, nullptr, tag->columns->at(0));
  EXPECT_EQ(text(targetless.addConstraintSql("tag")), "");
  RDBDescCheck check;
  // Both arrays are sized exactly, with the NUL as their last element.
  check.name = new char[3]{'c', 'k', '\0'};
  check.check = new char[6]{'a', ' ', '=', ' ', '1', '\0'};
  EXPECT_EQ(text(check.addConstraintSql("t")), "ALTER TABLE t ADD CONSTRAINT ck CHECK (a = 1)");
}

TEST(RDBDesc, LookupsSortingAndIdentifierColumns) {
  std::unique_ptr<RDBDesc> desc(sample());
  // Table and column names are matched without regard to case, and findColumn needs the form
  // table.column: a table name alone finds nothing.
  EXPECT_EQ(desc->findTable("POI"), desc->tables->at(0));
  EXPECT_EQ(desc->findColumn("Poi.Name"), desc->tables->at(0)->columns->at(1));
  EXPECT_EQ(desc->findColumn("poi"), nullptr);
  EXPECT_EQ(desc->findColumn("poi.nothing"), nullptr);
  EXPECT_EQ(desc->addReference(desc->tables->at(1), "fk2", "no_such_key", desc->tables->at(1)->columns->at(0)), 0);
  // An integer column given precision 0 takes 10, the same value catalogColumnKind reports for
  // kTypeInteger; a real column keeps its 0.
  EXPECT_EQ(RDBDescColumn("a", kColumnInteger, 0, 0).parm1, 10);
  EXPECT_EQ(RDBDescColumn("a", kColumnReal, 0, 0).parm1, 0);

  // poi.object_id is the single column of a primary key and tag.poi_id refers to that key, so both
  // change from integer to object id.
  desc->markIdColumns();
  EXPECT_EQ(desc->tables->at(0)->columns->at(0)->type, kColumnObjectId);
  EXPECT_EQ(desc->tables->at(1)->columns->at(0)->type, kColumnObjectId);
  RDBDesc twoColumnKey;
  auto* t = new RDBDescTable("t");
  auto* a = new RDBDescColumn("a", kColumnInteger, 0, 0);
  auto* b = new RDBDescColumn("b", kColumnInteger, 0, 0);
  t->columns->add(a);
  t->columns->add(b);
  t->uniques->add(new RDBDescUnique("t_pk", 1, a, b));
  twoColumnKey.tables->add(t);
  twoColumnKey.markIdColumns();
  // Neither column of a two-column primary key identifies a row alone, so both stay integers.
  EXPECT_EQ(a->type, kColumnInteger);

  // Names equal under the collation keep their order; unique keys sort
  // before the primary key.
  t->columns->clear();
  // Sorting b, A, a gives A, a, b: A and a compare equal and stay in the order they were added, so
  // the sort has to be stable.
  for (const char* name : {"b", "A", "a"}) t->columns->add(new RDBDescColumn(name, kColumnText, 0, 0));
  t->uniques->clear();
  t->uniques->add(new RDBDescUnique("z_pk", 1, nullptr));
  t->uniques->add(new RDBDescUnique("y_unique", 0, nullptr));
  t->uniques->add(new RDBDescUnique("b_unique", 0, nullptr));
  t->sort();
  EXPECT_STREQ(t->columns->at(0)->name, "A");
  EXPECT_STREQ(t->columns->at(1)->name, "a");
  EXPECT_STREQ(t->columns->at(2)->name, "b");
  EXPECT_STREQ(t->uniques->at(0)->name, "b_unique");
  EXPECT_STREQ(t->uniques->at(1)->name, "y_unique");
  EXPECT_STREQ(t->uniques->at(2)->name, "z_pk");
  // Placed in front on purpose: sortTables must move it behind poi and tag.
  desc->tables->insertAt(0, new RDBDescTable("zeta"));
  desc->sortTables();
  EXPECT_STREQ(desc->tables->at(0)->name, "poi");
  EXPECT_STREQ(desc->tables->at(2)->name, "zeta");
}

// The flat row keeps each value at an offset aligned for its type on the
// running target, and leaves out the kinds it does not carry.
TEST(HTableDescMapping, RowLayoutFollowsTheTarget) {
  RDBDescTable table("q");
  table.columns->add(new RDBDescColumn("id", kColumnObjectId, 0, 0));
  table.columns->add(new RDBDescColumn("amount", kColumnReal, 18, 2));
  table.columns->add(new RDBDescColumn("note", kColumnLongText, 0, 0));
  table.columns->add(new RDBDescColumn("name", kColumnText, 0, 0));
  table.columns->add(new RDBDescColumn("count", kColumnInteger, 10, 0));
  table.columns->add(new RDBDescColumn("day", kColumnDate, 0, 0));
  HTableDescMapping mapping(table);
  // Six columns give five bindings because the long text is left out. Binding indexes after it
  // therefore shift by one: name is column 3 but binding 2.
  ASSERT_EQ(mapping.count(), 5);
  EXPECT_STREQ(mapping.binding(2)->name(), "name");
  EXPECT_EQ(mapping.offsetOf(0), 0);
  // The id before it takes 4 bytes, so where double needs 8-byte alignment the amount starts at 8,
  // not 4. The checks use alignof and lower bounds rather than fixed offsets, so they hold on
  // 32-bit and 64-bit targets.
  EXPECT_EQ(mapping.offsetOf(1) % static_cast<int>(alignof(double)), 0);
  EXPECT_GE(mapping.offsetOf(1), 4);
  EXPECT_GE(mapping.offsetOf(2), mapping.offsetOf(1) + 8);
  EXPECT_EQ(mapping.offsetOf(2) % static_cast<int>(alignof(char*)), 0);
  EXPECT_GE(mapping.offsetOf(3), mapping.offsetOf(2) + static_cast<int>(sizeof(char*)));
  EXPECT_EQ(mapping.offsetOf(4) % static_cast<int>(alignof(HDate)), 0);
  // The row must reach past its last member, or the date would lie partly outside the allocation.
  EXPECT_GE(mapping.rowSize(), mapping.offsetOf(4) + static_cast<int>(sizeof(HDate)));
  // A row with a text and a date is made and freed whole (ASan checks).
  char* row = static_cast<char*>(mapping.newObject());
  ASSERT_NE(row, nullptr);
  const char* name = "abc";
  // setMember takes the address of the value, here the address of the char pointer.
  mapping.binding(2)->setMember(row, &name);
  // The array is typed void, so it cannot destroy a row by itself; the mapping, which knows the
  // layout, does it in deleteResults. Both array and row are handed over there and must not be
  // used afterwards.
  auto* rows = new HPtrArray<void>(HPtrArrayBase::kOwning, 10, 10);
  rows->add(row);
  mapping.deleteResults(rows);
}
