#pragma once

#include <vector>

#include "dbengine/sql/plan/HQueryPlan.h"

class HBindList;
class HSqlContext;
class HRelationManager;
struct HSessionRecord;
class HQueryTable;
class HStatementDescription;
class HTableSource;
struct HRawBytes;

// The FOR UPDATE and GROUP BY rules of a SELECT: 1, or 0 with the reasons in
// the engine's messages.
int checkSelectRules(HSqlContext& session, const HStatementDescription& description);

// The tree of row sources that yields the statement's result rows: the
// sources' access paths joined by nested loops, then the projection, the
// grouping and the sort. A new plan owned by the caller, or null (what was
// built is deleted). With a bind list the plan's parameters are filled.
HQueryPlan* buildQueryPipeline(HSqlContext& session, HStatementDescription& description, const HBindList* binds);

// How a table's rows are reached: by ROWID, by the index whose leading
// columns the equalities and join columns cover best, or by a full scan. A
// new row source owned by the caller, or null.
HTableSource* chooseAccessPath(HSqlContext& session, HStatementDescription& description, HQueryTable& table);

// One entry per parameter number the statement uses, each pointing at its
// bind slot's value in the form a value of its type is read in; RAW values
// are described in rawValues, which must outlive the list. A number without
// a slot, or a long value whose buffer number is out of range, has a null
// entry.
void collectParameters(const HStatementDescription& description, HParameterList& parameters,
                       std::vector<HRawBytes>& rawValues, const HBindList* binds);

// Gives a SELECT ... FOR UPDATE plan the locker that marks each row it reads
// as locked by the session (nothing for other plans). The manager and the
// session must outlive the plan's run.
void lockRowsForSession(HQueryPlan& plan, HRelationManager& db, HSessionRecord& session);
