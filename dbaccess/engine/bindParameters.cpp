/*
 * Moves parameter values from their holders into the engine's bind list before a statement runs.
 * Long values are copied in segments, raw values are checked against the engine's limit, and a
 * value that cannot be bound makes the result 0.
 */
#include "dbaccess/engine/bindParameters.h"

#include "dbaccess/engine/HBindBuffers.h"
#include "dbaccess/engine/HEngineErrorRecord.h"
#include "dbengine/sql/HBindList.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/text/langText.h"

namespace {
constexpr int kRead = 1;
}  // namespace

// Parameter i goes to slot i + 1; slot 0 is left to the caller. A failure does not stop the loop,
// so the record keeps the last one.
int bindParameters(HEngineErrorRecord& error, HBindList& list, HBindBuffers& buffers,
                   HPtrArray<HValueHolder>* parameters, std::int32_t rawLimit) {
  int result = 1;
  for (int i = 0; parameters && i < parameters->count(); ++i) {
    HValueHolder* holder = parameters->at(i);
    void* data = nullptr;
    int capacity = 0, type = 0, flags = 0;
    if (holder) holder->bindInfo(data, capacity, type, flags);
    if (holder && (type == kColumnLongText || type == kColumnLongRaw)) {
      // The slot holds only the number of the long data, which is filled below.
      const int number = list.addLongData(capacity);
      list.set(i + 1, type == kColumnLongText ? kTypeText : kTypeBlob, buffers.newNumberWord(number), 4);
      holder->resetStream(1);
      for (int offset = 0;;) {
        // With a capacity of 1000, 2500 bytes are written at offsets 0, 1000 and 2000.
        const int n = holder->transferChunk(capacity, kRead);
        if (n <= 0) break;
        HBindBuffers::writeSegment(list, number, offset, data, n);
        offset += n;
      }
      continue;
    }
    if (holder && type == kColumnRaw) {
      holder->resetStream(1);
      const int n = holder->transferChunk(capacity, kRead);
      // Cutting the bytes would store another value than the caller's.
      if (n > rawLimit) {
        error.set(langText("Raw data is too long\n", "Данные слишком велики\n"), 1);
        result = 0;
        continue;
      }
      // A negative count is bound as an empty value.
      list.set(i + 1, kTypeRaw, data, n < 0 ? 0 : n);
      continue;
    }
    error.set(langText("Unsupported input data type\n", "Неподдерживаемый тип входных данных\n"), 1);
    result = 0;
  }
  return result;
}
