#include "dbaccess/HDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "TestDatabase.h"
#include "dbaccess/HObjectLoader.h"
#include "foundation/datamodel/HLongValueHolder.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"

namespace {

struct Note {
  ~Note() { delete[] text; }
  std::int32_t id = 0;
  char* text = nullptr;
};

class NoteMapping : public HSqlTableMapping {
 public:
  // Without columns the mapping still names a table, which is what the "No columns to insert"
  // failures need.
  explicit NoteMapping(bool withColumns = true) : HSqlTableMapping("note", nullptr, 0) {
    if (!withColumns) return;
    addColumn("id", offsetof(Note, id), 1);
    addColumn("text", new HMemberPath(offsetof(Note, text)), new HLongStringType(8));
  }
  void* newObject() override { return new Note(); }
  void deleteObject(void* object) override { delete static_cast<Note*>(object); }
  void deleteResults(HPtrArrayBase* results) override { delete static_cast<HPtrArray<Note>*>(results); }
};

// Frees the old text before copying, so text must not point into the note's own text.
void setNote(Note& note, std::int32_t id, const char* text) {
  note.id = id;
  delete[] note.text;
  note.text = new char[std::strlen(text) + 1];
  std::strcpy(note.text, text);
}

}  // namespace

// Values without a literal are bound in a run of inserts as in one insert.
TEST(HDatabase, InsertAllBindsLongValues) {
  TestDatabase database;
  NoteMapping mapping;
  Note a, b;
  setNote(a, 1, "first");
  setNote(b, 2, "second");
  // The array must not own its elements, since a and b live on the stack.
  HPtrArray<Note> notes;
  notes.add(&a);
  notes.add(&b);
  ASSERT_EQ(database.insertAll(&mapping, &notes), 1);
  ASSERT_EQ(database.statements.size(), 2u);
  // The id has a literal and is written into the statement; the long text has none and becomes the
  // placeholder :1. Numbering starts again for each row, so the second statement also uses :1.
  EXPECT_EQ(database.statements[0], "INSERT INTO note ( id,text) VALUES (1,:1)");
  EXPECT_EQ(database.statements[1], "INSERT INTO note ( id,text) VALUES (2,:1)");
  EXPECT_EQ(database.parameterCounts[0], 1);
  // An empty list counts as success and sends nothing: the statement count stays at 2.
  HPtrArray<Note> none;
  EXPECT_EQ(database.insertAll(&mapping, &none), 1);
  EXPECT_EQ(database.statements.size(), 2u);
  // The first failure stops the run.
  database.executeResult = 0;
  // Two notes are given but the count only goes from 2 to 3, so the second insert was not tried.
  EXPECT_EQ(database.insertAll(&mapping, &notes), 0);
  EXPECT_EQ(database.statements.size(), 3u);
}

TEST(HDatabase, FailuresGoToTheErrorSink) {
  TestDatabase database;
  HStringBuilder out;
  database.setErrorSink(new HStandardErrorSink(&out, "notes"));
  NoteMapping empty(false);
  Note note;
  EXPECT_EQ(database.insert(&empty, &note, nullptr), 0);
  HPtrArray<Note> list;
  list.add(&note);
  EXPECT_EQ(database.insertAll(&empty, &list), 0);
  NoteMapping mapping;
  // No cursor is passed, and a positioned update needs one that was opened for update.
  EXPECT_EQ(database.updateCurrent(&mapping, &note, nullptr), 0);
  // This cursor is opened for update, but no rows were prepared, so the note cannot be among those
  // it selected.
  std::unique_ptr<HCursor> cursor(database.selectWhere(&mapping, 1, nullptr, nullptr));
  EXPECT_EQ(database.deleteCurrent(&mapping, &note, cursor.get()), 0);
  EXPECT_STREQ(out.text(),
               "notes\nNo columns to insert"
               "notes\nNo columns to insert"
               "notes\nCursor was not opened for update"
               "notes\nRow has not been found among previously selected rows");
  // Only the select was sent; the four failing calls stop before they reach the database.
  EXPECT_TRUE(database.statements.size() == 1 && database.statements[0] == "SELECT id,text FROM note FOR UPDATE OF id");
  // report: the message and the statement.
  out.reset();
  database.errorSink()->report("Bad\n", "SELECT 1");
  EXPECT_STREQ(out.text(), "notes\nBad\n\nSQL:\nSELECT 1\n");
  // A null condition means no WHERE clause, so every row of the table is deleted.
  EXPECT_EQ(database.deleteWhere(&mapping, nullptr), 1);
  EXPECT_EQ(database.statements.back(), "DELETE FROM note");
}

TEST(HDatabase, DataTypesOfColumnKinds) {
  const char* expected[] = {nullptr, "String", "Integer", "Real",      "LongString",
                            "Date",  "ID",     "LongRaw", "Timestamp", "Raw"};
  // Kinds 1 to 9 have a type; 0 and 10 lie just outside and give null. The table of names ends at
  // index 9, so kind 10 must leave the loop before expected is read.
  for (int kind = 0; kind <= 10; ++kind) {
    std::unique_ptr<HDataType> type(HDatabase::dataTypeForColumnType(kind));
    if (kind == 0 || kind == 10) {
      EXPECT_EQ(type, nullptr) << kind;
      continue;
    }
    ASSERT_NE(type, nullptr) << kind;
    HString name;
    EXPECT_STREQ(type->typeName(name).text(), expected[kind]) << kind;
  }
}

namespace {
// Hands the key back as the identifier and counts both calls, so a test can see whether each
// acquired key is given back.
class Keys : public HObjectKeySource {
 public:
  const std::int32_t* acquire(const void* key) override {
    ++acquired;
    return key ? static_cast<const std::int32_t*>(key) : nullptr;
  }
  void release(const std::int32_t*) override { ++released; }
  int acquired = 0, released = 0;
};
class Registry : public HObjectRegistry {
 public:
  // Handles start at 1, which keeps 0 free as the loader's sign of failure.
  std::intptr_t registerObject(void*) override { return ++handles; }
  void unregisterObject(std::intptr_t) override { ++unregistered; }
  std::intptr_t handles = 0;
  int unregistered = 0;
};
}  // namespace

TEST(HObjectLoader, LoadsByIdentifierAndUnloads) {
  TestDatabase database;
  // This row is played back whatever the condition says; that the right id was asked for shows
  // only in the recorded statement.
  database.rows = {[](void* object) { setNote(*static_cast<Note*>(object), 4, "four"); }};
  NoteMapping mapping;
  Keys keys;
  Registry registry;
  HObjectLoader loader(&database, &keys, &registry, &mapping, "id");
  const std::int32_t id = 4;
  // A nonzero second argument is refused, and so is a null key below. Neither leads to a release,
  // so the count is 1 after the one load that succeeds.
  EXPECT_EQ(loader.load(&id, 1), 0);
  EXPECT_EQ(loader.load(nullptr, 0), 0);
  const std::intptr_t handle = loader.load(&id, 0);
  EXPECT_EQ(handle, 1);
  EXPECT_EQ(database.statements.back(), "SELECT id,text FROM note WHERE id = 4");
  EXPECT_EQ(keys.released, 1);
  EXPECT_EQ(loader.loadedCount(), 1);
  // Unloading by handle both drops the object from the loader's count and removes it from the
  // registry.
  loader.unload(handle);
  EXPECT_EQ(loader.loadedCount(), 0);
  EXPECT_EQ(registry.unregistered, 1);
}
