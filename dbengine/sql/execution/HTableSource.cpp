/*
 * Turns one stored row into an output row: its words are copied out of the locked element, the
 * filter and then the row's visibility are tested on the copy, and the output codes pick the
 * values to hand out.
 */
#include "dbengine/sql/execution/HTableSource.h"

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/rowStamps.h"
#include "foundation/text/HTextSink.h"

using dataFile::wordAt;

int HTableSource::prepareFilter(HStorage& storage, const HParameterList& parameters) {
  // Clears a lock conflict left by an earlier run.
  status = 0;
  return !filter_ || filter_->prepare(storage, parameters) ? 1 : 0;
}

int HTableSource::testRow(HStorage& storage, std::uint32_t element, std::int32_t rowNumber,
                          const HSessionRecord* session, HRowValues& row, int& accepted) {
  accepted = 0;
  HLockedElement record(*storage.alloc, element);
  if (!record || record.size() < kRecordHeaderBytes) return 0;
  const int wordCount = record.size() / 4;
  words_.resize(static_cast<std::size_t>(wordCount));
  for (int i = 0; i < wordCount; ++i) words_[static_cast<std::size_t>(i)] = wordAt(record.bytes(), i);

  int passes = 1;
  if (filter_ && !filter_->evaluate(storage, words_.data(), passes)) return 0;
  // Without a session no visibility is checked and the filter alone decides.
  if (session != nullptr) {
    switch (rowVisibility(words_[0], true, session->slot, lock != 0)) {
      case HRowVisibility::kInvisible: passes = 0; break;
      case HRowVisibility::kLockedByOther:
        if (storage.messages)
          engineMessage(*storage.messages, "Row locked by another session\n", "Строка заблокирована другой сессией\n");
        // Sets a lock conflict apart from a failed read, since both return 0.
        status = kErrorLocked;
        return 0;
      case HRowVisibility::kVisible: break;
    }
  }
  // A rejected row is still a success: accepted stays 0 and row is left untouched, so the scan can
  // move on.
  if (!passes) return 1;
  row.clear();
  for (std::int32_t code : codes_) {
    if (code == kRowNumberCode) {
      row.push_back(static_cast<std::uint32_t>(rowNumber));
    } else if (code == kRowElementCode) {
      row.push_back(element);
    } else if (code >= 1 && code < wordCount) {
      // Code 0 would be the header word, so it counts as invalid.
      row.push_back(words_[static_cast<std::size_t>(code)]);
    } else {
      // A code beyond the stored row: the catalog and the row disagree.
      row.clear();
      return 0;
    }
  }
  accepted = 1;
  return 1;
}
