/*
 * Makes a new single-row source from the catalog row and output codes.
 */
#include "dbengine/sql/HQueryGenerator.h"

#include "dbengine/sql/HSingleRowSource.h"

HTableSource* HQueryGenerator::makeRowSource(HEngineSession&, HStatementDescription&) {
  return new HSingleRowSource(catalogRow, outputCodes());
}
