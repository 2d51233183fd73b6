#include "dbengine/sql/compile/HQueryGenerator.h"

#include "dbengine/sql/execution/HSingleRowSource.h"

HTableSource* HQueryGenerator::makeRowSource(HEngineSession&, HStatementDescription&) {
  return new HSingleRowSource(catalogRow, outputCodes());
}
