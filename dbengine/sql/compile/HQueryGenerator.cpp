#include "dbengine/sql/compile/HQueryGenerator.h"

#include "dbengine/sql/execution/HSingleRowSource.h"

HTableSource* HQueryGenerator::makeRowSource(HEngineCore&, HStatementDescription&) {
  return new HSingleRowSource(catalogRow, outputCodes());
}
