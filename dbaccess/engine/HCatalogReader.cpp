/*
 * Builds a schema description by running one SELECT per kind of catalog entry and moving or
 * converting the fetched rows into the description. Each select goes through a temporary mapping
 * whose offsets are measured on a probe row. The steps depend on each other: keys look up columns
 * already read for their table, and references look up the keys of all tables. Names are held in
 * lower case in the description and turned back to upper case for the catalog's conditions.
 */
#include "dbaccess/engine/HCatalogReader.h"

#include <cstdint>
#include <new>
#include <string>

#include "dbaccess/HDatabase.h"
#include "dbaccess/engine/columnKinds.h"
#include "dbaccess/schema/RDBDesc.h"
#include "foundation/datamodel/HDataType.h"
#include "foundation/text/heapStrings.h"

namespace {

constexpr int kBindingInteger = 1;
// These are the values of constraint_type that the queries below select by.
constexpr std::int32_t kPrimaryKey = 0;
constexpr std::int32_t kUniqueKey = 1;
constexpr std::int32_t kForeignKey = 2;

// A row of db$constraints as the reader selects it.
struct HConstraintRow {
  // The row owns its strings. They start as null, so a probe or a row that was never filled can be
  // destroyed too.
  ~HConstraintRow() {
    delete[] name;
    delete[] index;
  }
  char* name = nullptr;
  std::int32_t type = 0;
  // For a foreign key the name of the key it refers to.
  char* index = nullptr;
};

// A row of db$cons_columns.
struct HConstraintColumnRow {
  ~HConstraintColumnRow() { delete[] name; }
  char* name = nullptr;
};

template <typename Row>
std::int32_t offsetIn(const Row& row, const void* member) {
  // The distance in bytes from the start of the row, valid for each other row of the same type.
  // With 8-byte pointers, HConstraintRow gives 0 for name, 8 for type and 16 for index.
  return static_cast<std::int32_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&row));
}

// A read-only mapping of one catalog table onto rows of Row; the rows of a
// result are an HPtrArray<Row>.
template <typename Row>
class HCatalogMapping : public HSqlTableMapping {
 public:
  explicit HCatalogMapping(const char* table) : HSqlTableMapping(table, nullptr, 0) {}
  void* newObject() override { return new (std::nothrow) Row(); }
  // The cast restores the row type, without which the row's destructor would not run.
  void deleteObject(void* object) override { delete static_cast<Row*>(object); }
  // This holds only while each select through the mapping asks for an HPtrArray of the same Row;
  // another array type would make the cast wrong.
  void deleteResults(HPtrArrayBase* results) override { delete static_cast<HPtrArray<Row>*>(results); }
};

// A copy of the name in upper case, as the catalog keeps names; quotes are
// doubled so that the name stays one literal.
std::string catalogName(const char* name) {
  // Only the letters a to z change, and a null name gives an empty string: "it's" becomes "IT''S".
  std::string out;
  for (const char* p = name ? name : ""; *p; ++p) {
    char c = *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 'a' + 'A') : *p;
    if (c == '\'') out += '\'';
    out += c;
  }
  return out;
}

// The rows leave the result list for the target list in order.
template <typename Row>
void moveRows(HPtrArray<Row>* result, HPtrArray<Row>& target) {
  while (result->count() > 0) target.add(result->removeAt(0));
}

}  // namespace

void HCatalogReader::read(RDBDesc& description) {
  description.version = database_.queryVersion();
  HCatalogMapping<RDBDescTable> tables("db$tables");
  {
    RDBDescTable probe;
    tables.addColumn("table_name", offsetIn(probe, &probe.name), kBindingString);
  }
  HPtrArray<RDBDescTable>* found = database_.selectAllSql<HPtrArray<RDBDescTable>>(
      &tables, "%s", "SELECT lower(table_name) FROM db$tables WHERE is_system = 0 ORDER BY 1");
  if (found) {
    // The rows now belong to the description, and the emptied list is all that deleteResults has
    // left to dispose of.
    moveRows(found, *description.tables);
    tables.deleteResults(found);
  }
  for (int i = 0; i < description.tables->count(); ++i) {
    RDBDescTable* table = description.tables->at(i);
    readColumns(table->name, *table->columns);
    readKeys(*table, *table->uniques);
  }
  // A second pass, because a foreign key may refer to a table that comes later in the list, whose
  // keys the first pass had not read yet.
  for (int i = 0; i < description.tables->count(); ++i) readReferences(description, *description.tables->at(i));
  readSequences(description);
  description.markIdColumns();
}

void HCatalogReader::readColumns(const char* tableName, HPtrArray<RDBDescColumn>& columns) {
  HCatalogMapping<RDBDescColumn> mapping("db$columns");
  {
    RDBDescColumn probe;
    mapping.addColumn("column_name", offsetIn(probe, &probe.name), kBindingString);
    mapping.addColumn("column_type", offsetIn(probe, &probe.type), kBindingInteger);
    mapping.addColumn("has_nulls", offsetIn(probe, &probe.isnull), kBindingInteger);
  }
  HPtrArray<RDBDescColumn>* found = database_.selectAllSql<HPtrArray<RDBDescColumn>>(
      &mapping,
      "SELECT lower(column_name),column_type,has_nulls FROM db$columns       WHERE table_name = '%s' ORDER BY "
      "column_pos",
      catalogName(tableName).c_str());
  if (!found) return;
  for (int i = 0; i < found->count(); ++i) {
    RDBDescColumn* column = found->at(i);
    // The fetch leaves the catalog's own type code in the column; it is replaced in place here,
    // before moveRows empties the list this loop runs over.
    column->type = catalogColumnKind(column->type, column->parm1, column->parm2);
  }
  moveRows(found, columns);
  mapping.deleteResults(found);
}

namespace {
void addConstraintBindings(HSqlTableMapping& mapping) {
  HConstraintRow probe;
  mapping.addColumn("constraint_name", offsetIn(probe, &probe.name), kBindingString);
  mapping.addColumn("constraint_type", offsetIn(probe, &probe.type), kBindingInteger);
  mapping.addColumn("constraint_index", offsetIn(probe, &probe.index), kBindingString);
}
}  // namespace

void HCatalogReader::readKeys(RDBDescTable& table, HPtrArray<RDBDescUnique>& keys) {
  HCatalogMapping<HConstraintRow> mapping("db$constraints");
  addConstraintBindings(mapping);
  // Ordering by constraint_type puts the primary key, type 0, ahead of the unique keys, type 1, so
  // it comes first in the table's list.
  HPtrArray<HConstraintRow>* found = database_.selectAllSql<HPtrArray<HConstraintRow>>(
      &mapping,
      "SELECT lower(constraint_name),constraint_type,constraint_index FROM db$constraints       WHERE "
      "constraint_table = '%s' AND constraint_type IN (%d,%d)       ORDER BY constraint_type,constraint_name",
      catalogName(table.name).c_str(), kPrimaryKey, kUniqueKey);
  if (!found) return;
  for (int i = 0; i < found->count(); ++i) {
    HConstraintRow* row = found->at(i);
    RDBDescUnique* key = new (std::nothrow) RDBDescUnique(row->name);
    // When memory runs out the remaining keys are left out, while those already added stay.
    if (!key) break;
    key->primary = row->type == kPrimaryKey ? 1 : 0;
    keys.add(key);
    // The key's columns are found among the table's own, so readColumns must have filled the table
    // before this.
    readConstraintColumns(table, row->name, *key->cols);
  }
  mapping.deleteResults(found);
}

void HCatalogReader::readReferences(RDBDesc& description, RDBDescTable& table) {
  HCatalogMapping<HConstraintRow> mapping("db$constraints");
  addConstraintBindings(mapping);
  HPtrArray<HConstraintRow>* found = database_.selectAllSql<HPtrArray<HConstraintRow>>(
      &mapping,
      "SELECT lower(constraint_name),constraint_type,constraint_index FROM db$constraints       WHERE "
      "constraint_table = '%s' AND constraint_type = %d       ORDER BY constraint_name",
      catalogName(table.name).c_str(), kForeignKey);
  if (!found) return;
  for (int i = 0; i < found->count(); ++i) {
    HConstraintRow* row = found->at(i);
    // The select lowers the constraint's name but not constraint_index, while key names are held
    // in lower case. Without this step "PROJECT_OPTION_PK" would not match the key
    // "project_option_pk".
    strLower(row->index);
    for (int t = 0; t < description.tables->count(); ++t) {
      RDBDescTable* target = description.tables->at(t);
      for (int k = 0; k < target->uniques->count(); ++k) {
        RDBDescUnique* key = target->uniques->at(k);
        // The referred key is searched by name through all tables, since the row does not say
        // which table it belongs to. A foreign key whose name matches none adds no reference.
        if (!key->name || !row->index || std::string(key->name) != row->index) continue;
        RDBDescReference* reference = new (std::nothrow) RDBDescReference(row->name);
        if (!reference) continue;
        reference->table = target;
        reference->unique = key;
        table.refs->add(reference);
        // These are the columns of the referring table, not of the target; those of the target are
        // reached through the reference's key.
        readConstraintColumns(table, row->name, *reference->cols);
      }
    }
  }
  mapping.deleteResults(found);
}

void HCatalogReader::readConstraintColumns(RDBDescTable& table, const char* constraintName,
                                           HPtrArray<RDBDescColumn>& columns) {
  HCatalogMapping<HConstraintColumnRow> mapping("db$cons_columns");
  {
    HConstraintColumnRow probe;
    mapping.addColumn("column_name", offsetIn(probe, &probe.name), kBindingString);
  }
  HPtrArray<HConstraintColumnRow>* found = database_.selectAllSql<HPtrArray<HConstraintColumnRow>>(
      &mapping,
      "SELECT lower(column_name) FROM db$cons_columns WHERE constraint_name = '%s'         ORDER BY column_pos",
      catalogName(constraintName).c_str());
  // The constraint name was lowered when it was read, and catalogName raises it again for the
  // condition. If the select fails, the key or reference stays in the description without columns.
  if (!found) return;
  for (int i = 0; i < found->count(); ++i)
    if (RDBDescColumn* column = table.findColumnExact(found->at(i)->name)) columns.add(column);
  mapping.deleteResults(found);
}

void HCatalogReader::readSequences(RDBDesc& description) {
  HCatalogMapping<RDBDescSequence> mapping("db$generators");
  {
    RDBDescSequence probe;
    mapping.addColumn("generator_name", offsetIn(probe, &probe.name), kBindingString);
    // The select's items are taken by position and not by name, so this second binding receives
    // cur_value.
    mapping.addColumn("next_value", offsetIn(probe, &probe.last), kBindingInteger);
  }
  HPtrArray<RDBDescSequence>* found = database_.selectAllSql<HPtrArray<RDBDescSequence>>(
      &mapping, "%s", "SELECT lower(generator_name),cur_value FROM db$generators ORDER BY generator_name");
  if (!found) return;
  // The select fetches no step, so each sequence gets a step of 1. This has to happen before
  // moveRows, which leaves the list empty.
  for (int i = 0; i < found->count(); ++i) found->at(i)->delta = 1;
  moveRows(found, *description.seqs);
  mapping.deleteResults(found);
}
