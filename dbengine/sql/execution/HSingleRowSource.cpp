/*
 * Draws values from a generator and gives them as one row. rewind looks up the address of the
 * generator's current value, fetch takes one number per column and writes the advanced value back,
 * then clears currentValue_ so the following fetch reports the end. Each rewind therefore lets
 * another row be drawn.
 */
#include "dbengine/sql/execution/HSingleRowSource.h"

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

constexpr int kCurrentValueWord = 3;

}  // namespace

void HSingleRowSource::outputTypes(std::vector<std::int32_t>& types) const {
  // Every value is a new INTEGER element, which the receiver frees.
  types.assign(static_cast<std::size_t>(columnCount()), kTypeInteger);
}

int HSingleRowSource::open(HStorage& storage, const HParameterList&) {
  status = 0;
  return rewind(storage);
}

int HSingleRowSource::rewind(HStorage& storage) {
  currentValue_ = 0;
  HLockedElement row(*storage.alloc, table());
  // The row must reach through word 3, that is 16 bytes.
  if (!row || row.size() < 4 * (kCurrentValueWord + 1)) return 0;
  currentValue_ = wordAt(row.bytes(), kCurrentValueWord);
  return 1;
}

int HSingleRowSource::fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord*) {
  atEnd = 0;
  row.clear();
  if (currentValue_ == 0) {
    atEnd = 1;
    return 1;
  }
  HLockedElement value(*storage.alloc, currentValue_);
  int ok = value && value.size() >= 4 ? 1 : 0;
  // From a current value of 7, two columns get 7 and 8 and the generator keeps 9. If a later
  // column fails, the numbers already drawn stay used and only their elements are freed.
  for (int i = 0; ok && i < columnCount(); ++i) {
    const std::uint32_t current = wordAt(value.bytes(), 0);
    const std::uint32_t element = storeInteger(storage, static_cast<std::int32_t>(current));
    if (element == 0) {
      ok = 0;
      break;
    }
    row.push_back(element);
    // Unsigned, so the step past the largest value wraps rather than overflows.
    setWordAt(value.bytes(), 0, current + 1u);
    if (!value.markDirty()) ok = 0;
  }
  value.release();
  currentValue_ = 0;
  if (!ok) {
    for (std::uint32_t element : row) freeValue(storage, element, kTypeInteger);
    row.clear();
  }
  return ok;
}
