#pragma once

#include <cstdint>

class HBindList;
class HEngineSession;
class HFetchBuffer;
class HStatementDescription;
struct HQueryPlan;

// A SELECT runs to its end before the first row is handed out: its rows are
// stored in a snapshot (a DB$SNAPSHOTS row with a page list of result
// records) that the fetches read one row at a time into the caller's slots.

// Compiles, runs and stores the query; 1 with the snapshot in the buffer
// and its row count, or 0 with nothing left behind.
int runQuery(HEngineSession& session, HFetchBuffer* buffer, const char* text, const HBindList* binds);
// The next row into the slots, or endOfData 1 (slots untouched); 0 on
// failure, after which the same row is tried again by the next call.
int fetchRow(HEngineSession& session, HFetchBuffer& buffer, int& endOfData);
// Drops the snapshot, if any; a second call does nothing.
void closeQuery(HEngineSession& session, HFetchBuffer& buffer);

// Parses and compiles a SELECT into an opened plan owned by the caller, or
// null. With a buffer the select list is checked against its slots, whose
// types are filled in where they are 0.
HQueryPlan* compileSelect(HEngineSession& session, HFetchBuffer* buffer, const char* text, const HBindList* binds);
// The buffer has one slot per select item, each of the item's type.
int checkFetchBuffer(HEngineSession& session, HFetchBuffer& buffer, const HStatementDescription& description);

// What runQuery does with the opened plan of its query: adds the snapshot
// row with the slots' types, runs the plan into it and closes the plan; on
// failure no snapshot is left. The plan is deleted.
int storeQueryResult(HEngineSession& session, HFetchBuffer& buffer, HQueryPlan* plan);
// Runs an opened plan into the buffer's snapshot, whose row exists.
int materialiseResult(HEngineSession& session, HFetchBuffer& buffer, HQueryPlan& plan);
