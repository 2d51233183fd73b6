/*
 * Builds one small database holding a table, an index and a page list, then runs the same walk
 * over its image, first untouched and then with random words overwritten. The element and page
 * numbers in Layout are noted while the valid image is built and reused on each copy, so the walk
 * starts from the right places even when the catalog is damaged. Within the walk, reading comes
 * first, then changes, then the release of the structures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "StorageFixture.h"
#include "dbengine/storage/HKeyValues.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/io/HMemoryStream.h"

// Damaged copies of a valid database are opened and every structure above
// the page store is walked, read, changed and dropped: refused or used,
// never a hang or a read out of bounds (the native build runs this under the
// sanitizers). DBENGINE_DAMAGE_ROUNDS (default 1) multiplies the copies.

namespace {

const std::int32_t kTypes[] = {kTypeInteger, kTypeVarchar, kTypeBlob, kTypeRaw, kTypeDate};
const HColumnDesc kKeys[] = {{HString(), kTypeInteger, 1, 1}, {HString(), kTypeVarchar, 2, 1}};

// The numbers by which the walk finds each structure without a lookup. An index of 0 means that
// none is built yet, and addRow then stores the row without an index entry.
struct Layout {
  std::uint32_t tableRow = 0;
  std::uint32_t relation = 0;
  std::uint32_t index = 0;
  std::uint32_t list = 0;
  std::uint32_t listCount = 0;
};

// Stores a row with five columns, the last of them NULL, and enters it in the index if there is
// one. The row number is handed out before the index insert, so the caller has it even when that
// insert fails and the result is false.
bool addRow(HStorage& storage, const Layout& layout, int i, std::int32_t* added = nullptr) {
  // Keys repeat: rows 3, 40, 77 and 114 all have key 3, so the index has to order them by the text
  // in its second column.
  const std::int32_t key = i % 37;
  const std::string text = "row " + std::to_string(i);
  HMemoryStream blob(64);
  // Blob lengths run from 90 to 250 bytes in steps of 40, depending on i % 5.
  for (int b = 0; b < 90 + (i % 5) * 40; ++b) {
    const char byte = static_cast<char>(b * i);
    blob.write(&byte, 1);
  }
  const std::uint8_t raw[] = {1, 2, static_cast<std::uint8_t>(i)};
  const HRawBytes rawBytes{raw, 3};
  const HTypedValue values[] = {{kTypeInteger, &key},
                                {kTypeVarchar, text.c_str()},
                                {kTypeBlob, &blob},
                                {kTypeRaw, &rawBytes},
                                {kTypeDate, nullptr}};
  std::int32_t row = -1;
  std::uint32_t record = 0;
  if (storeRow(storage, layout.tableRow, values, 5, 0, row, record) == 0) return false;
  if (added != nullptr) *added = row;
  return layout.index == 0 || indexInsert(storage, layout.index, layout.relation, row, kKeys) == 1;
}

// Returns the disk image of a sound database and fills in the layout. The 150 rows are stored
// before the index exists, so buildIndex has to work from rows already there, while the removals
// below go through the finished index.
std::vector<std::uint8_t> validDatabase(Layout& layout) {
  TestDatabase db(8, true, 6);
  HStorage& storage = db.storage;
  const HTypedValue catalog[] = {{kTypeVarchar, "T"}, {kTypeRelation, nullptr}};
  layout.tableRow = createRecord(storage, catalog, 2, 0);
  std::uint8_t* bytes = db.alloc().lock(layout.tableRow);
  // A record's values start at word 2, after two header words, so the relation in the catalog
  // row's second column is in word 3.
  layout.relation = dataFile::wordAt(bytes, 3);
  db.alloc().unlock(layout.tableRow);
  std::vector<std::int32_t> rows(150);
  for (int i = 0; i < 150; ++i)
    EXPECT_TRUE(addRow(storage, layout, i, &rows[static_cast<std::size_t>(i)])) << db.messages.text();
  layout.index = buildIndex(storage, layout.tableRow, kKeys);
  EXPECT_NE(layout.index, 0u);
  HPageListCursor writer;
  EXPECT_EQ(writer.openNew(storage), 1);
  HRelationIterator it;
  int ok = firstRow(storage, layout.relation, it);
  while (ok != 0 && it.atEnd(db.w()) == 0) {
    writer.write(it.current());
    ok = nextRow(storage, it);
  }
  layout.list = writer.firstPage();
  layout.listCount = writer.total();
  writer.close();
  // Takes out 21 rows, numbers 3, 10 and so on up to 143 in order of insertion. The page list was
  // written before this and still carries the record numbers of those rows.
  for (std::size_t i = 3; i < rows.size(); i += 7) {
    const std::int32_t row = rows[i];
    // The index entry goes first, while the row is still there: indexRemove is given only the row
    // number and the key columns, not the key values.
    EXPECT_EQ(indexRemove(storage, layout.index, layout.relation, row, kKeys), 1) << row << db.messages.text();
    EXPECT_EQ(removeRow(storage, layout.tableRow, row, kTypes), 1);
  }
  // Changed pages may still be in memory only; the image is complete once they are flushed.
  EXPECT_EQ(db.alloc().flush(), 1) << db.messages.text();
  return db.disk->image;
}

// Uses every structure the damaged file still admits to; results are not
// judged, only that each step ends.
void walkDamaged(const std::vector<std::uint8_t>& image, const Layout& layout) {
  TestDatabase db(8, true, 6);
  db.disk->image = image;
  db.reopen();
  HStorage& storage = db.storage;
  // Damage can make the store refuse to open, which is a valid end of the walk.
  if (!db.alloc().isOpen()) return;
  HRelationIterator it;
  int ok = firstRow(storage, layout.relation, it);
  int rows = 0;
  // The bound turns a chain that damage has bent into a circle into a walk that ends. The index
  // steps below have the same bound.
  while (ok != 0 && it.atEnd(db.w()) == 0 && rows < 10000) {
    const std::uint32_t record = it.current();
    int c = 0;
    compareRecords(storage, c, record, record, kKeys);
    HKeyValues values;
    if (lockKeyValues(storage, record, kKeys, values) == 1) {
      compareRecordWithValues(storage, c, record, values, kKeys);
      // Seeks with the record's own keys, so each row that can be read starts an index scan at its
      // own place.
      HIndexCursor cursor(layout.relation, &values, kKeys);
      if (indexSeek(storage, layout.index, cursor) == 1)
        for (int steps = 0; cursor.rowNumber >= 0 && steps < 10000; ++steps)
          if (indexNext(storage, cursor) == 0) break;
    }
    if (HLockedElement e(db.alloc(), record); e && e.size() >= 16) {
      // Word 4 is the blob in column 3 and word 5 the raw value in column 4. Either may now hold
      // any number, so loading and copying have to cope with elements that are not what the column
      // says.
      std::unique_ptr<HMemoryStream> blob(loadLong(storage, dataFile::wordAt(e.bytes(), 4)));
      std::uint32_t copy = 0;
      if (copyValue(storage, copy, dataFile::wordAt(e.bytes(), 5), kTypeRaw) == 1) freeValue(storage, copy, kTypeRaw);
    }
    ok = nextRow(storage, it);
    ++rows;
  }
  HPageListCursor reader;
  if (reader.open(storage, layout.list, layout.listCount) == 1) {
    std::uint32_t value = 0;
    int end = 0;
    while (reader.read(value, end) == 1 && end == 0) {
    }
    reader.close();
  }
  std::uint32_t sorted = 0;
  // The sorted result can be the input list itself. It is freed here only when it differs, as the
  // input list is freed again at the end.
  if (mergeSortPageList(storage, layout.list, sorted, layout.listCount, kKeys) == 1 && sorted != layout.list)
    freePageList(storage, sorted, nullptr);
  // Changes come after the reads and before the drops, because adding and removing a row still
  // need the index and the relation.
  addRow(storage, layout, 999);
  indexRemove(storage, layout.index, layout.relation, 1, kKeys);
  removeRow(storage, layout.tableRow, 1, kTypes);
  freeValue(storage, layout.index, kTypeIndex);
  freeValue(storage, layout.relation, kTypeRelation);
  freePageList(storage, layout.list, nullptr);
  db.alloc().flush();
}

// Unset, zero, negative or non-numeric settings all give one round: atoi turns "abc" into 0, which
// becomes 1.
int damageRounds() {
  const char* knob = std::getenv("DBENGINE_DAMAGE_ROUNDS");
  const int rounds = knob != nullptr ? std::atoi(knob) : 1;
  return rounds > 0 ? rounds : 1;
}

}  // namespace

// Runs the walk on the undamaged image, so a fault in the walk itself shows up apart from the
// effects of damage.
TEST(storageDamage, ValidDatabaseWalksCleanly) {
  Layout layout;
  const std::vector<std::uint8_t> image = validDatabase(layout);
  walkDamaged(image, layout);
}

TEST(storageDamage, DamagedCopiesAreRefusedOrUsedWithoutHarm) {
  Layout layout;
  const std::vector<std::uint8_t> valid = validDatabase(layout);
  // The fixed seed gives the same copies on each run. More rounds continue the same sequence: two
  // rounds repeat the first 60 copies and add 60 new ones.
  std::mt19937 random(2026);
  const int copies = 60 * damageRounds();
  for (int copy = 0; copy < copies; ++copy) {
    std::vector<std::uint8_t> image = valid;
    const int hits = 1 + static_cast<int>(random() % 6);
    for (int h = 0; h < hits; ++h) {
      // Whole words, as the structures are made of them: small numbers,
      // links to other places, all ones.
      const std::size_t word = (random() % (image.size() / 4)) * 4;
      std::uint32_t value = 0;
      switch (random() % 4) {
        case 0: value = random() % 64; break;
        case 1: value = static_cast<std::uint32_t>(random()); break;
        case 2: value = 0xFFFFFFFFu; break;
        // Copies a word from elsewhere in the same image, which is often a number that is valid in
        // some other place and so passes simple range checks.
        default: value = dataFile::load32(image.data() + (random() % (image.size() / 4)) * 4); break;
      }
      dataFile::store32(value, image.data() + word);
    }
    walkDamaged(image, layout);
    if (HasFatalFailure()) return;
  }
}
