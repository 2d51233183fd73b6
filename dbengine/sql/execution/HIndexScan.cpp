/*
 * Reads the rows of a table that an index finds for a set of key values. open resolves the
 * constant and parameter keys and prepares the filter, then leaves the positioning to rewind,
 * which builds the search key and seeks; so a new outer row needs only another rewind. fetch steps
 * the cursor and returns the rows the filter accepts. What the keys hold is given back on close,
 * on failure, before each new positioning and in the destructor.
 */
#include "dbengine/sql/execution/HIndexScan.h"

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/typedValues.h"

using dataFile::wordAt;

namespace {

constexpr int kTableDataWord = 3;
constexpr int kIndexDataWord = 4;

bool catalogWord(HStorage& storage, std::uint32_t row, int word, std::uint32_t& value) {
  HLockedElement e(*storage.alloc, row);
  // Words count from 0, so word 3 needs a row of at least 16 bytes.
  if (!e || e.size() < 4 * (word + 1)) return false;
  value = wordAt(e.bytes(), word);
  return true;
}

}  // namespace

HIndexScan::~HIndexScan() {
  if (locked_ != nullptr) releaseKeys(*locked_);
}

HSqlValue& HIndexScan::addKey(std::int32_t type, std::int32_t position, const HSqlValue& value) {
  HColumnDesc column;
  column.type = type;
  column.position = position;
  keyColumns_.push_back(column);
  // Each value has its own allocation, so the returned reference stays valid when later keys make
  // the vector grow.
  keyValues_.push_back(std::make_unique<HSqlValue>(value));
  return *keyValues_.back();
}

void HIndexScan::releaseKeys(HStorage& storage) {
  // The order matters: the cursor points to searchKey_, which borrows contents from the values
  // released last.
  cursor_.reset();
  searchKey_.clear();
  for (auto& value : keyValues_) value->release(storage);
  locked_ = nullptr;
}

int HIndexScan::open(HStorage& storage, const HParameterList& parameters) {
  releaseKeys(storage);
  for (auto& value : keyValues_) {
    // A referenced word belongs to the outer row and has no parameter to resolve; rewind reads it
    // afresh each time.
    if (value->referencedWord() == nullptr && !value->resolve(parameters)) return 0;
  }
  if (!prepareFilter(storage, parameters)) return 0;
  return rewind(storage);
}

int HIndexScan::rewind(HStorage& storage) {
  releaseKeys(storage);
  // Set before the first key is read, so that the destructor, which gets no storage, can still
  // release the keys if close was not called.
  locked_ = &storage;
  for (std::size_t i = 0; i < keyValues_.size(); ++i) {
    HSqlValue& value = *keyValues_[i];
    int ok = 0;
    if (const std::uint32_t* word = value.referencedWord()) {
      // The outer row's stored value, in the form the index compares with.
      ok = addKeyValue(storage, *word, keyColumns_[i].type, searchKey_);
    } else {
      const void* contents = nullptr;
      ok = value.read(storage, contents);
      // The key takes no copy, so the value must stay unreleased for as long as the cursor is in
      // use.
      if (ok) searchKey_.addBorrowed(contents);
    }
    if (!ok) {
      releaseKeys(storage);
      return 0;
    }
  }
  std::uint32_t relation = 0;
  std::uint32_t handle = 0;
  if (!catalogWord(storage, table(), kTableDataWord, relation) ||
      !catalogWord(storage, index_, kIndexDataWord, handle)) {
    releaseKeys(storage);
    return 0;
  }
  cursor_ = std::make_unique<HIndexCursor>(relation, &searchKey_, HKeyList(keyColumns_));
  cursor_->orderColumns = indexColumns_;
  if (!indexSeek(storage, handle, *cursor_)) {
    releaseKeys(storage);
    return 0;
  }
  return 1;
}

int HIndexScan::fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) {
  atEnd = 0;
  // There is no cursor before a successful open, after a failed rewind or after close.
  if (!cursor_) return 0;
  for (;;) {
    if (cursor_->rowElement == 0) {
      atEnd = 1;
      return 1;
    }
    int accepted = 0;
    if (!testRow(storage, cursor_->rowElement, cursor_->rowNumber, session, row, accepted)) return 0;
    // Moves on only after testRow has used the current entry, but before returning, so the next
    // fetch starts at the following one. At the end rowElement stays 0 and further fetches report
    // the end again.
    if (!indexNext(storage, *cursor_)) return 0;
    if (accepted) return 1;
  }
}

void HIndexScan::close(HStorage& storage) { releaseKeys(storage); }
