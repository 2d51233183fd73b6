/*
 * Keeps a tree of named options as rows that refer to their parent row. A caller starts at the
 * root, walks down with node, which makes groups as needed, and reads or writes values under the
 * node it got. Lookups share two helpers, one for the quoted name and one for the parent
 * condition. The table must exist before the other calls can work, and the nodes belong to this
 * object, so they go when it goes.
 */
#include "dbaccess/HProjectOptions.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "dbaccess/HDatabase.h"
#include "foundation/datamodel/HProjectOptionRow.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/charClasses.h"
#include "foundation/text/heapStrings.h"

namespace {

// The name as the table keeps it (lower case), ready to stand between the
// quotes of a literal.
std::string optionName(const char* name) {
  // A quote is doubled, so "User's" becomes "user''s" and does not end the literal early; a null
  // name gives an empty string.
  std::string out;
  for (const char* p = name ? name : ""; *p; ++p) {
    const char c = toLowerAscii(*p);
    if (c == '\'') out += '\'';
    out += c;
  }
  return out;
}

}  // namespace

HProjectOptions::HProjectOptions(HDatabase* database)
    : database_(database), mapping_(std::make_unique<HProjectOptionMapping>()), nodes_(HPtrArrayBase::kOwning, 10, 10) {
  // The root goes in first because root() returns the node at index 0. Its id 0 marks it as having
  // no row of its own.
  nodes_.add(new HOptionNode(this, 0));
}

HProjectOptions::~HProjectOptions() = default;

HString HProjectOptions::parentCondition(const HOptionNode* node) {
  // In SQL a comparison with = never matches NULL, so the children of the root need IS NULL; a
  // group with id 7 gives "= 7".
  if (!node || node->objectId == 0) return HString("IS NULL");
  HStringBuilder text;
  text.printf("= %d", node->objectId);
  return text.toString();
}

int HProjectOptions::createTable() {
  // Each statement runs only if the one before it succeeded: the constraints need the table, and
  // the foreign key refers to the primary key column.
  return database_->execute(
             "CREATE TABLE project_option (object_id INTEGER NOT NULL,parent_id INTEGER,      "
             "    option_name VARCHAR NOT NULL,option_data RAW NOT NULL)",
             nullptr) &&
         database_->execute("ALTER TABLE project_option ADD CONSTRAINT project_option_pk PRIMARY KEY (object_id)",
                            nullptr) &&
         database_->execute(
             "ALTER TABLE project_option ADD CONSTRAINT project_option_fk1 FOREIGN KEY "
             "(parent_id) REFERENCES project_option (object_id)",
             nullptr);
}

std::int32_t HProjectOptions::newObjectId() {
  // The project database the setup program ships has the table but not the
  // generator of its identifiers.
  if (!generatorChecked_) {
    std::int32_t generators = 0;
    // The flag stays false when the count fails or the generator cannot be made, so the next call
    // tries again; once true, the check is not repeated.
    if (database_->countRows(&generators, "%s", "FROM db$generators WHERE generator_name = 'OBJECT_ID'")) {
      generatorChecked_ = generators != 0 || database_->execute("CREATE GENERATOR object_id", nullptr);
    }
  }
  return database_->nextObjectId();
}

HOptionNode* HProjectOptions::node(HOptionNode* parent, const char* name) {
  if (!parent) return nullptr;
  const std::string quoted = optionName(name);
  const HString condition = parentCondition(parent);
  std::int32_t count = 0;
  if (!database_->countRows(&count, "FROM project_option WHERE option_name = '%s' AND parent_id %s", quoted.c_str(),
                            condition.text()))
    return nullptr;
  if (count == 0) {
    HProjectOptionRow row;
    row.objectId = newObjectId();
    row.parentId = parent->objectId;
    row.optionName = strLower(strDup(name ? name : ""));
    if (!database_->insert(mapping_.get(), &row, nullptr)) return nullptr;
  }
  // The id is read back for a found and a new group alike, so both take the same path from here.
  std::int32_t id = 0;
  if (!database_->selectInt(&id, nullptr,
                            "SELECT object_id FROM project_option WHERE option_name = '%s' AND parent_id %s",
                            quoted.c_str(), condition.text()) ||
      id == 0)
    return nullptr;
  HOptionNode* made = new (std::nothrow) HOptionNode(this, id);
  if (made) nodes_.add(made);
  return made;
}

std::int32_t HProjectOptions::getInt(HOptionNode* node, const char* name, std::int32_t defaultValue) {
  if (!node) return defaultValue;
  std::int32_t result = defaultValue;
  const HString condition = parentCondition(node);
  HProjectOptionRowArray* rows = database_->selectAll<HProjectOptionRowArray>(
      mapping_.get(), nullptr, "WHERE option_name = '%s' AND parent_id %s", optionName(name).c_str(), condition.text());
  if (!rows) return result;
  // A value shorter than 4 bytes is no integer and leaves the default; of a longer one just the
  // first 4 bytes count.
  if (rows->count() > 0 && rows->at(0)->optionData.size() > 3) {
    std::int32_t value = 0;
    if (rows->at(0)->optionData.readAt(0, &value, sizeof value) == static_cast<int>(sizeof value)) result = value;
  }
  mapping_->deleteResults(rows);
  return result;
}

void HProjectOptions::store(HOptionNode* node, const char* name, const void* bytes, int length) {
  if (!node) return;
  const HString condition = parentCondition(node);
  const std::string quoted = optionName(name);
  HProjectOptionRowArray* old = database_->selectAll<HProjectOptionRowArray>(
      mapping_.get(), nullptr, "WHERE option_name = '%s' AND parent_id %s", quoted.c_str(), condition.text());
  if (!old) return;
  // The ids are collected before the insert, so that the new row is not among them: with an old
  // row 7 and a new row 12, just 7 is deleted at the end. Several old rows of the same name all
  // go.
  std::vector<std::int32_t> oldIds;
  for (int i = 0; i < old->count(); ++i) oldIds.push_back(old->at(i)->objectId);
  mapping_->deleteResults(old);
  HProjectOptionRow row;
  row.objectId = newObjectId();
  if (row.objectId == 0) return;
  row.parentId = node->objectId;
  row.optionName = strLower(strDup(name ? name : ""));
  if (length > 0) row.optionData.writeAt(0, bytes, length);
  // The new row goes in before the old ones go, so that a value that
  // cannot be stored leaves the old one in place.
  if (!database_->insert(mapping_.get(), &row, nullptr)) return;
  for (std::int32_t id : oldIds) database_->executeFormatted("DELETE FROM project_option WHERE object_id = %d", id);
}

void HProjectOptions::setInt(HOptionNode* node, const char* name, std::int32_t value) {
  store(node, name, &value, sizeof value);
}

void HProjectOptions::setText(HOptionNode* node, const char* name, const char* text) {
  // A null text is stored with length 0, and the terminating null of a text is not stored.
  store(node, name, text, text ? static_cast<int>(std::strlen(text)) : 0);
}
