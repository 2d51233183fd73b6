/*
 * Builds a generator's one-row source directly, with no access path to choose.
 */
#include "dbengine/sql/compile/HQueryGenerator.h"

#include "dbengine/sql/execution/HSingleRowSource.h"

HTableSource* HQueryGenerator::makeRowSource(HSqlContext&, HStatementDescription&) {
  return new HSingleRowSource(catalogRow, outputCodes());
}
