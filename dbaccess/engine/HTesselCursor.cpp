/*
 * Runs a query through its connection and carries each row from the engine's output slots into
 * value holders and then into the caller's object. Opening binds the parameters, runs the query
 * and only then binds the columns, because the slot types are read from the fetch buffer. What
 * bindColumns() prepares for a column decides how deliver() converts it on each fetch. Updates and
 * deletes of a selected row go by its row identifier, kept in selectedRows. Engine work passes
 * through the connection, which takes the desktop mutex.
 */
#include "dbaccess/engine/HTesselCursor.h"

#include "dbaccess/engine/HTesselDatabase.h"
#include "dbaccess/engine/bindParameters.h"
#include "dbaccess/engine/columnKinds.h"
#include "dbengine/sql/HFetchBuffer.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"

namespace {
// Directions for the holders: a chunk goes from the transfer buffer into the holder, and a value
// from the holder into the object.
constexpr int kAppend = 0;
constexpr int kHolderToObject = 1;
}  // namespace

HTesselCursor::HTesselCursor(HTesselDatabase* connection, HSqlTableMapping* rowMapping, int forUpdate)
    : HCursor(connection, rowMapping),
      connection_(connection),
      fetchBuffer_(std::make_unique<HFetchBuffer>(rowMapping->count(), connection->session())) {
  // Only a cursor opened for update records its rows. If this allocation fails the pointer is
  // null, and fetch() works without recording.
  if (forUpdate) selectedRows = new (std::nothrow) HPtrArray<HSelectedRow>(HPtrArrayBase::kOwning, 10, 10);
  // Registered so that the connection can end this query when it detaches, and can clear
  // connection_ when it is destroyed first.
  connection_->addCursor(this);
}

HTesselCursor::~HTesselCursor() {
  // A destroyed connection has already ended the query and cleared this pointer, so nothing of it
  // may be touched here.
  if (!connection_) return;
  connection_->closeQueryLocked(*fetchBuffer_);
  connection_->removeCursor(this);
}

void HTesselCursor::detachConnection() {
  connection_ = nullptr;
  database = nullptr;
}

int HTesselCursor::open(const char* text, HPtrArray<HValueHolder>* parameters) {
  const int parameterCount = parameters ? parameters->count() : 0;
  // Parameters take the slots from 1 on, because slot 0 is the row identifier's in
  // executeCurrentRow(); two parameters need a list of three.
  HBindList binds(parameterCount + 1);
  HBindBuffers inputBuffers;
  // The raw limit costs a turn of the desktop lock; only parameters need it.
  if (!bindParameters(connection_->errorRecord(), binds, inputBuffers, parameters,
                      parameterCount ? connection_->maxDataSize(kTypeRaw) : 0))
    return 0;
  if (!connection_->runQueryLocked(*fetchBuffer_, text, &binds)) return 0;
  return bindColumns();
}

// Matches each result column with a holder and tells the engine where to write its value. The slot
// receives the holder's own buffer unless the types differ, in which case an intermediate buffer
// from buffers_ is bound and deliver() converts from it.
int HTesselCursor::bindColumns() {
  columns_.resize(static_cast<std::size_t>(mapping->count()));
  for (int i = 0; i < mapping->count(); ++i) {
    HColumnBinding* binding = mapping->binding(i);
    Column& column = columns_[static_cast<std::size_t>(i)];
    column.holder = binding->newValueHolder();
    if (!column.holder) {
      if (HDatabaseErrorSink* sink = connection_->errorSink())
        sink->printf("Column %s is not mapped to database column", binding->name());
      return 0;
    }
    holders.add(column.holder);
    HBindSlot* slot = fetchBuffer_->slot(i);
    const std::int32_t size = connection_->maxDataSize(slot->type);
    if (!column.holder->acceptsColumnType(engineToColumnKind(slot->type), size)) {
      connection_->errorRecord().set(langText("Type of buffer is not the same of the table\n",
                                              "Тип данных в буфере не соответствует типу столбца\n"),
                                     1);
      return 0;
    }
    int flags = 0;
    column.holder->bindInfo(column.buffer, column.capacity, column.bindType, flags);
    void* data = column.buffer;
    std::int32_t capacity = column.capacity;
    if (slot->type == kTypeBlob || slot->type == kTypeText) {
      // For a long value the slot receives only the 4-byte number of its long data; the content is
      // read in segments by deliver(). The segment size is the holder's capacity, but at least 1.
      data = buffers_.newNumberWord(fetchBuffer_->addLongData(column.capacity > 0 ? column.capacity : 1));
      capacity = 4;
    } else if (slot->type == kTypeInteger && column.bindType == kColumnReal) {
      // The engine writes a 4-byte integer, which a real holder cannot take as it stands. A
      // non-null column.integer later tells deliver() to widen it to double, so 7 arrives as 7.0.
      column.integer = buffers_.newInteger();
      data = column.integer;
      capacity = 4;
    } else if (slot->type == kTypeDate && column.bindType == kColumnDate) {
      // The engine's date value carries a time as well; deliver() hands on only its date part.
      column.dateTime = buffers_.newDateTime();
      data = column.dateTime;
      capacity = sizeof(HDateTime);
    }
    fetchBuffer_->set(i, slot->type, data, capacity);
  }
  return 1;
}

void HTesselCursor::deliver(int slotIndex, Column& column) {
  const HBindSlot& slot = *fetchBuffer_->slot(slotIndex);
  HValueHolder& holder = *column.holder;
  // The bound buffer may still hold an earlier row's value, so a NULL has to empty the holder
  // explicitly.
  if (slot.isNull) {
    holder.clear();
    return;
  }
  switch (slot.type) {
    case kTypeInteger:
      // Null here means the integer was written straight into the holder's buffer.
      if (column.integer) {
        const double value = *column.integer;
        holder.setValue(&value);
      }
      break;
    case kTypeDate:
      if (column.dateTime) holder.setValue(&column.dateTime->date());
      break;
    case kTypeRaw:
      // The bytes already lie in the holder's buffer; clearing first keeps the append from adding
      // them to the previous row's value.
      holder.clear();
      holder.transferChunk(slot.length, kAppend);
      break;
    case kTypeBlob:
    case kTypeText: {
      holder.clear();
      const int number = *static_cast<const std::int32_t*>(slot.data);
      // Each segment passes through the holder's buffer. With a capacity of 1000, a value of 2500
      // bytes arrives as 1000, 1000 and 500, and the read at offset 2500 ends the loop. A capacity
      // of 0 leaves the holder empty.
      for (int offset = 0; column.capacity > 0;) {
        const int n = HBindBuffers::readSegment(*fetchBuffer_, number, offset, column.buffer, column.capacity);
        if (n <= 0) break;
        holder.transferChunk(n, kAppend);
        offset += n;
      }
      break;
    }
    default:
      // VARCHAR and REAL, and INTEGER for integer holders, were written into
      // the holder's own buffer.
      break;
  }
}

// Returns 1 for a delivered row and 0 both at the end and on failure; only the end sets eof_, so
// isEof() tells them apart.
int HTesselCursor::fetch(void* object) {
  if (!connection_) return 0;
  int endOfData = 0;
  if (!connection_->fetchLocked(*fetchBuffer_, endOfData)) {
    connection_->reportFailure("Fetch");
    return 0;
  }
  if (endOfData) {
    eof_ = 1;
    return 0;
  }
  // All holders are filled before the first value is moved into the object.
  for (int i = 0; i < mapping->count(); ++i) deliver(i, columns_[static_cast<std::size_t>(i)]);
  for (int i = 0; i < mapping->count(); ++i)
    mapping->binding(i)->transferValue(object, columns_[static_cast<std::size_t>(i)].holder, kHolderToObject);
  if (selectedRows) {
    HSelectedRow* row = new (std::nothrow) HSelectedRow{object, fetchBuffer_->rowId};
    if (row) selectedRows->add(row);
  }
  return 1;
}

// Records the row identifier the session holds at this moment, so the call must come before
// another statement on the connection replaces it.
void HTesselCursor::addSelectedRow(void* object, HSqlTableMapping*) {
  if (!selectedRows || !connection_ || !connection_->session()) return;
  HSelectedRow* row = new (std::nothrow) HSelectedRow{object, connection_->session()->rowId};
  if (row) selectedRows->add(row);
}

// Returns a heap copy for the caller to free, or null when there is no message or the connection
// is gone.
char* HTesselCursor::errorText() {
  if (!connection_ || connection_->errorRecord().message.length() == 0) return nullptr;
  return strDup(connection_->errorRecord().message.text());
}

int HTesselCursor::updateCurrent(const char* text, HSelectedRow* row, HPtrArray<HValueHolder>* parameters) {
  return executeCurrentRow(text, row, parameters, true);
}

int HTesselCursor::deleteCurrent(const char* text, HSelectedRow* row) {
  return executeCurrentRow(text, row, nullptr, false);
}

// Appends the row condition to the text, so "DELETE FROM T" runs as "DELETE FROM T WHERE rowid =
// :0"; the text must not bring a WHERE clause of its own. Slot 0 carries the identifier and the
// parameters follow from slot 1.
int HTesselCursor::executeCurrentRow(const char* text, HSelectedRow* row, HPtrArray<HValueHolder>* parameters,
                                     bool update) {
  if (!connection_ || !row) return 0;
  HStringBuilder statement;
  statement.printf("%s WHERE rowid = :0", text);
  const int parameterCount = parameters ? parameters->count() : 0;
  HBindList binds(parameterCount + 1);
  HBindBuffers inputBuffers;
  binds.set(0, kTypeRowId, &row->rowId, sizeof row->rowId);
  int result = bindParameters(connection_->errorRecord(), binds, inputBuffers, parameters,
                              parameterCount ? connection_->maxDataSize(kTypeRaw) : 0);
  if (result) result = connection_->executeLocked(statement.text(), &binds);
  if (!result) {
    connection_->reportFailure(statement.text());
    return 0;
  }
  if (update) {
    // An updated row is a new row version with an identifier of its own.
    row->rowId = connection_->session()->rowId;
  } else if (selectedRows) {
    // The list owns its rows, so the caller's row pointer is no longer valid after this.
    selectedRows->deleteAt(selectedRows->indexOf(row));
  }
  // The change stays pending until the connection commits or rolls back.
  connection_->setTransactionState(1);
  return result;
}
