/*
 * Holds a check constraint's texts, frees them on destruction and builds its SQL from the listing
 * form, so a change to describe also changes the statement.
 */
#include "dbaccess/schema/RDBDescCheck.h"

#include "foundation/text/HStringBuilder.h"

RDBDescCheck::~RDBDescCheck() {
  delete[] name;
  delete[] check;
}

void RDBDescCheck::forgetMembers() { name = check = nullptr; }

HString RDBDescCheck::describe() const {
  HStringBuilder text;
  text.printf("%s CHECK (%s)", name, check);
  return text.toString();
}

// Gives, for example, "ALTER TABLE T ADD CONSTRAINT C CHECK (A > 0)".
HString RDBDescCheck::addConstraintSql(const char* tableName) const {
  HStringBuilder text;
  text.printf("ALTER TABLE %s ADD CONSTRAINT %s", tableName, describe().text());
  return text.toString();
}
