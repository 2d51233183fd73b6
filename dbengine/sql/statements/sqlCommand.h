#pragma once

#include <cstdint>

class HBindList;
class HEngineSession;
class HParseTree;
class HSessionRecord;

// Parses one statement text into a new tree that the caller owns, or writes
// "Unable to parse command" (text that is not one statement of the dialect,
// or a WHERE, SET, GROUP BY, ORDER BY, FOR UPDATE OF or IN list without
// items) into the engine's messages and returns null. The messages are
// appended to what the buffer holds.
HParseTree* parseCommand(HEngineSession& session, const char* text);

// Runs a parsed statement other than SELECT by the executor of its kind
// (ddlExecutors.h, dmlExecutors.h): 1 on success, 0 on failure, with the
// executor's messages. A SELECT, which runs through the query interface,
// is refused with "Invalid parsing result". binds may be null (no
// parameters).
int executeCommand(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds);
