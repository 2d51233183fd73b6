#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dbengine/sql/compile/HSqlValue.h"

class HStorage;
struct HSessionRecord;

// A row handed between row sources: value element addresses, 0 for NULL.
using HRowValues = std::vector<std::uint32_t>;

// A node of a compiled query's iterator tree. open, rewind and fetch give 1
// or 0; a failed fetch leaves the output empty or unchanged and the caller
// reads status for the session's error code. A fetch reads for a session,
// whose slot decides which row versions exist for it, or for none (the
// engine's own catalog reads), which sees every row.
class HRowSource {
 public:
  virtual ~HRowSource() = default;
  HRowSource() = default;
  HRowSource(const HRowSource&) = delete;
  HRowSource& operator=(const HRowSource&) = delete;

  virtual int columnCount() const = 0;
  // Per column the type the receiver frees the values by, or -1 where the
  // values are lent (stored elements valid until the next fetch or close).
  virtual void outputTypes(std::vector<std::int32_t>& types) const;
  virtual int open(HStorage& storage, const HParameterList& parameters);
  virtual int rewind(HStorage& storage) = 0;
  virtual int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) = 0;
  virtual void close(HStorage& storage);

  // 0, or 5 after a row-lock conflict.
  int status = 0;
  // Set for SELECT ... FOR UPDATE: another session's marked row stops the read.
  int lock = 0;
};

// Frees the values of a row that the types mark as owned (type not -1).
void freeOwnedValues(HStorage& storage, const HRowValues& row, std::span<const std::int32_t> types);

// Runs the source to its end and stores every row as a record of 8 + 4m
// bytes, m = types.size(), in a new page list; the records own the values.
// With rowIds the row's values m and m+1 (table element and row number)
// become the record's words 0 and 1. On failure nothing is left behind.
int materialiseRows(HStorage& storage, std::uint32_t& firstPage, std::uint32_t& rowCount, HRowSource& source,
                    const HSessionRecord* session, std::span<const std::int32_t> types, int rowIds);
