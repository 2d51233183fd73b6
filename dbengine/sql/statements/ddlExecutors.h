#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/HColumnDesc.h"

class HEngineSession;
class HParseTree;

// The data definition statements. Each runs as a transaction of its own in
// the engine's root session, whatever the caller has open: it changes only
// the system catalog (and the relation or index that a catalog row holds),
// commits the file on success and appends its success message, or rolls
// back so that nothing of it remains. 1 or 0.

int createTable(HEngineSession& session, HParseTree& tree);
int createGenerator(HEngineSession& session, HParseTree& tree);
// ALTER TABLE ... ADD CONSTRAINT: PRIMARY KEY, UNIQUE or FOREIGN KEY.
int addConstraint(HEngineSession& session, HParseTree& tree);
// ALTER TABLE ... ADD INDEX.
int createIndex(HEngineSession& session, HParseTree& tree);

// Builds an index over the table's rows and records it with its key
// columns in the catalog, inside the root session's open transaction.
int createIndexEntries(HEngineSession& session, std::uint32_t tableRow, const std::string& tableName,
                       const std::string& indexName, const std::vector<HColumnDesc>& keys, std::int32_t unique);
