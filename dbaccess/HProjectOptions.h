#pragma once

#include <cstdint>
#include <memory>

#include "dbaccess/HProjectOptionMapping.h"
#include "foundation/datamodel/HOptionNode.h"
#include "foundation/text/HString.h"

class HDatabase;

// Named options of a project database, kept as a tree in the table
// project_option: each row has a lower-case name, an optional parent row
// and a value of raw bytes (an integer's 4 bytes in machine order, or a
// text's characters). Works through any database connection.
class HProjectOptions {
 public:
  // The database is not owned.
  explicit HProjectOptions(HDatabase* database);
  ~HProjectOptions();
  HProjectOptions(const HProjectOptions&) = delete;
  HProjectOptions& operator=(const HProjectOptions&) = delete;

  HOptionNode* root() const { return nodes_.at(0); }

  // The table with its primary key and parent reference; 1/0.
  int createTable();
  // The group of that name under the parent, created when missing. The
  // store keeps every node it hands out. Null when the group's row cannot
  // be found or made.
  HOptionNode* node(HOptionNode* parent, const char* name);
  // The option's integer, or the default when it has none.
  std::int32_t getInt(HOptionNode* node, const char* name, std::int32_t defaultValue);
  // A stored value replaces the old one under a new object_id; when the
  // new row cannot be written the old value stays.
  void setInt(HOptionNode* node, const char* name, std::int32_t value);
  void setText(HOptionNode* node, const char* name, const char* text);

  // "= id" of a group, "IS NULL" for the root.
  static HString parentCondition(const HOptionNode* node);

 private:
  // A new object_id; the generator is made when the database lacks it.
  std::int32_t newObjectId();
  void store(HOptionNode* node, const char* name, const void* bytes, int length);

  HDatabase* database_;
  std::unique_ptr<HProjectOptionMapping> mapping_;
  HOptionNodeArray nodes_;
  bool generatorChecked_ = false;
};
