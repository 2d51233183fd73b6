/*
 * Turns the type word of a column definition into its type code by comparing the upper-cased word
 * with the engine's own name for each of the seven column types.
 */
#include "dbengine/sql/queryCompiler.h"

#include <cstring>
#include <string>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"

int parseTypeName(HEngineSession& session, std::int32_t& type, const HParseTree& typeName) {
  const HParseTree* word = typeName.childCount() > 0 ? typeName.child(0) : nullptr;
  if (typeName.type() != 0 || !word) {
    session.messages().printf("%s", langText("Unsupported option\n", "Неподдерживаемая опция\n"));
    return 0;
  }
  std::string name = word->text().text() ? word->text().text() : "";
  strUpper(name.data());
  const std::int32_t codes[] = {kTypeVarchar, kTypeInteger, kTypeReal, kTypeDate, kTypeRaw, kTypeBlob, kTypeText};
  for (std::int32_t code : codes) {
    // The parameter typeName hides the global function of the same name, so the leading :: is what
    // makes this call reach the function.
    if (name == ::typeName(code)) {
      type = code;
      return 1;
    }
  }
  session.messages().printf(langText("Unknown data type: %s\n", "Неизвестный тип данных: %s\n"), name.c_str());
  return 0;
}
