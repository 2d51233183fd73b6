#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/storage/catalogLookups.h"

class HRelationManager;
struct HSessionRecord;

// Unique keys are checked against a table's unique indexes before a row's
// keys enter them; foreign keys are kept by reference counts on the
// referenced rows. While a transaction is open a referenced row also
// carries pins, in a chain of pages behind its link word, naming the
// sessions whose uncommitted changes depend on it. Failures set the
// manager's error code and append their message.

// Adds the row's key to every index of the table after checking every
// unique one (insert 1), or removes it (insert 0).
int updateIndexes(HRelationManager& db, const HSessionRecord& session, std::uint32_t table, std::int32_t row,
                  int insert);
int checkUniqueKey(HRelationManager& db, std::uint32_t table, std::int32_t row, const HIndexList& indexes,
                   const HSessionRecord& session);

// build 1: makes a new reference record for the row into `record`,
// checking and pinning every foreign key with count change d; a failed
// build leaves no record. build 0: releases the references of `record`.
int updateReferences(HRelationManager& db, const HSessionRecord& session, std::uint32_t& record,
                     std::uint32_t rowElement, const HForeignKeyList& keys, int build, int countChange);
// Checks one foreign key of a row and pins the referenced row; the pair is
// {referenced table, its row number}, {0, -1} for an all-NULL key.
int checkForeignKeys(HRelationManager& db, const HSessionRecord& session, std::uint32_t rowElement,
                     const HForeignKeyDesc& key, int countChange, std::uint32_t& table, std::int32_t& row);
int releaseReference(HRelationManager& db, const HSessionRecord& session, int countChange, std::uint32_t table,
                     std::int32_t row);
int pinRow(HRelationManager& db, const HSessionRecord& session, std::uint32_t rowElement, int pin, int countChange);
// Whether the row may be deleted (count null) or its referenced columns
// changed (count receives the number of rows referring to it).
int checkReferencingRows(HRelationManager& db, const HSessionRecord& session, std::uint32_t rowElement,
                         std::int32_t* count);
int checkReferencedUpdate(HRelationManager& db, const HSessionRecord& session, std::uint32_t oldRow,
                          std::uint32_t newRow, const std::vector<HColumnDesc>& referencedColumns);

// For a unique index just built over a table's rows: fails with the unique
// key message when two rows share a key without NULLs.
int checkExistingUniqueKey(HRelationManager& db, std::uint32_t table, const HIndexDesc& index);
// For a new foreign key over a table's rows: checks that every row's key
// refers to a row of the referenced key (the key's columns must match the
// referenced key's in number and type), then adds each reference to the
// count of the row it refers to. A failure leaves every count as it was;
// `counted` receives the rows whose counts went up, so that a statement
// failing later can take them back with uncountReferences.
int checkExistingReferences(HRelationManager& db, std::uint32_t table, const HForeignKeyDesc& key,
                            std::vector<std::uint32_t>& counted);
int uncountReferences(HRelationManager& db, const std::vector<std::uint32_t>& counted);
