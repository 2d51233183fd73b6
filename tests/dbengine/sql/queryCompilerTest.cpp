#include "dbengine/sql/queryCompiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/sqlCommand.h"
#include "dbengine/sql/sqlGrammar.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/grammar/HParseTree.h"

TEST(parseTypeName, TheSevenTypesInAnyCase) {
  struct Case {
    const char* type;
    std::int32_t code;  // 0: refused with the message
    const char* message;
  };
  const Case cases[] = {
      {"varchar", kTypeVarchar, ""},
      {"INTEGER", kTypeInteger, ""},
      {"Real", kTypeReal, ""},
      {"date", kTypeDate, ""},
      {"raw", kTypeRaw, ""},
      {"blob", kTypeBlob, ""},
      {"Text", kTypeText, ""},
      {"varchar2", 0, "Unknown data type: VARCHAR2\n"},
      {"int", 0, "Unknown data type: INT\n"},
  };
  HEngineSession session;
  for (const Case& c : cases) {
    session.clearMessages();
    std::string text = std::string("create table t (a ") + c.type + ")";
    std::unique_ptr<HParseTree> tree(parseCommand(session, text.c_str()));
    ASSERT_TRUE(tree) << text;
    const HParseTree& column = *tree->child(sqlTree::kCreateTableColumns)->child(1);
    std::int32_t code = -1;
    EXPECT_EQ(parseTypeName(session, code, *column.child(1)), c.code ? 1 : 0) << c.type;
    if (c.code) {
      EXPECT_EQ(code, c.code) << c.type;
    }
    EXPECT_STREQ(session.errorText(), c.message) << c.type;
  }
  // A node that is no TypeName of the grammar.
  session.clearMessages();
  std::unique_ptr<HParseTree> commit(parseCommand(session, "commit"));
  ASSERT_TRUE(commit);
  std::int32_t code = -1;
  EXPECT_EQ(parseTypeName(session, code, *commit->child(1)), 0);
  EXPECT_STREQ(session.errorText(), "Unsupported option\n");
}
