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
