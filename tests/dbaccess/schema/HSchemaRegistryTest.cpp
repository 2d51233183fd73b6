/*
 * Builds a description with tables, keys, a reference, a check, a view and a sequence, writes it
 * through one HSchemaRegistry and reads it back through another, so the result rests on the bytes
 * alone. Both directions share one memory stream, which has to be rewound in between. The original
 * stays alive to the end because its listing and comments are the expected values.
 */
#include "dbaccess/schema/HSchemaRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "dbaccess/schema/RDBDesc.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/serial/HBinaryTagStream.h"

namespace {
char* copyOf(const char* text) {
  // The extra byte is for the NUL; the copy is a new[] array that passes to the field it is
  // assigned to.
  char* out = new char[std::strlen(text) + 1];
  std::strcpy(out, text);
  return out;
}
}  // namespace

// Read back, keys refer to the very column objects of their tables and
// references to the read tables and keys; texts with quotes and line feeds
// and the sequence's numbers come back unchanged.
TEST(HSchemaRegistry, DescriptionRoundTrip) {
  RDBDesc desc(7);
  auto* poi = new RDBDescTable("poi");
  poi->comments = copyOf("the \"points\"\nof interest");
  auto* id = new RDBDescColumn("object_id", kColumnObjectId, 0, 0);
  auto* name = new RDBDescColumn("name", kColumnText, 40, 0);
  name->isnull = 1;
  name->comments = copyOf("a\tname");
  poi->columns->add(id);
  poi->columns->add(name);
  // The same id object is now in the table's columns and in the key, which is the sharing that
  // reading back must restore.
  poi->uniques->add(new RDBDescUnique("poi_pk", 1, id));
  auto* check = new RDBDescCheck();
  check->name = copyOf("ck");
  check->check = copyOf("name = 'x'");
  poi->checks->add(check);
  auto* tag = new RDBDescTable("tag");
  auto* poiId = new RDBDescColumn("poi_id", kColumnObjectId, 0, 0);
  tag->columns->add(poiId);
  desc.tables->add(poi);
  desc.tables->add(tag);
  // The key is found by name, so poi and its poi_pk must already be in desc; an unknown key name
  // would return 0.
  ASSERT_EQ(desc.addReference(tag, "fk1", "poi_pk", poiId), 1);
  auto* view = new RDBDescView("v", "SELECT name\nFROM poi");
  view->columns->add(new RDBDescColumn("name", kColumnText, 0, 0));
  desc.views->add(view);
  auto* sequence = new RDBDescSequence("object_id");
  sequence->last = 41;
  sequence->delta = 3;
  desc.seqs->add(sequence);

  HMemoryStream bytes(256);
  HSchemaRegistry writer;
  {
    // The inner scope ends the writing tag stream before the bytes are rewound and read.
    HBinaryTagStream out(&bytes);
    ASSERT_EQ(writer.write(&desc, out), 1);
  }
  bytes.rewind();
  HSchemaRegistry reader;
  HBinaryTagStream in(&bytes);
  std::unique_ptr<RDBDesc> back(reader.readDescription(in));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->version, 7);
  ASSERT_EQ(back->tables->count(), 2);
  // Equal listings cover the texts; the pointer checks below cover identity, which a listing
  // cannot show.
  EXPECT_EQ(std::string(back->describe().text()), std::string(desc.describe().text()));
  RDBDescTable* poiBack = back->tables->at(0);
  RDBDescTable* tagBack = back->tables->at(1);
  EXPECT_STREQ(poiBack->comments, poi->comments);
  EXPECT_STREQ(poiBack->columns->at(1)->comments, "a\tname");
  EXPECT_EQ(poiBack->columns->at(1)->isnull, 1);
  EXPECT_EQ(poiBack->columns->at(1)->parm1, 40);
  ASSERT_EQ(poiBack->uniques->count(), 1);
  EXPECT_EQ(poiBack->uniques->at(0)->cols->at(0), poiBack->columns->at(0));
  // The table's column list holds the same objects, so the key's list must not delete them as
  // well.
  EXPECT_FALSE(poiBack->uniques->at(0)->cols->isOwning());
  ASSERT_EQ(tagBack->refs->count(), 1);
  EXPECT_EQ(tagBack->refs->at(0)->table, poiBack);
  EXPECT_EQ(tagBack->refs->at(0)->unique, poiBack->uniques->at(0));
  EXPECT_EQ(tagBack->refs->at(0)->cols->at(0), tagBack->columns->at(0));
  EXPECT_STREQ(poiBack->checks->at(0)->check, "name = 'x'");
  ASSERT_EQ(back->views->count(), 1);
  EXPECT_STREQ(back->views->at(0)->body, "SELECT name\nFROM poi");
  ASSERT_EQ(back->seqs->count(), 1);
  EXPECT_EQ(back->seqs->at(0)->last, 41);
  EXPECT_EQ(back->seqs->at(0)->delta, 3);
  // Pins the registry's type order: these names must stay at positions 7 and 14.
  EXPECT_EQ(reader.typeAt(7)->name, std::string("RDBDesc"));
  EXPECT_EQ(reader.typeAt(14)->name, std::string("RDBDescSequence"));
}
