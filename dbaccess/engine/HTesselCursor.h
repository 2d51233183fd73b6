#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbaccess/HCursor.h"
#include "dbaccess/engine/HBindBuffers.h"

class HFetchBuffer;
class HTesselDatabase;
class HValueHolder;

// A query of the engine driver. The engine materialises the whole result
// when the cursor opens; each fetch moves the next row through the output
// slots into the cursor's value holders and on into the object. A cursor
// whose connection went away is detached: it fetches nothing and never
// reaches the engine.
class HTesselCursor : public HCursor {
 public:
  HTesselCursor(HTesselDatabase* connection, HSqlTableMapping* mapping, int forUpdate);
  // Ends the engine's query unless the connection is detached or gone.
  ~HTesselCursor() override;

  // Runs the query and binds one output slot per mapped column; 0 with the
  // reason in the connection's error record (or the sink's message).
  int open(const char* text, HPtrArray<HValueHolder>* parameters);

  int updateCurrent(const char* text, HSelectedRow* row, HPtrArray<HValueHolder>* parameters) override;
  int deleteCurrent(const char* text, HSelectedRow* row) override;
  int fetch(void* object) override;
  int isEof() override { return eof_; }
  void addSelectedRow(void* object, HSqlTableMapping* mapping) override;
  char* errorText() override;

  // The connection is being destroyed.
  void detachConnection();
  HFetchBuffer* fetchBuffer() const { return fetchBuffer_.get(); }

 private:
  // How one output column reaches its holder.
  struct Column {
    HValueHolder* holder = nullptr;
    int bindType = 0;
    void* buffer = nullptr;
    int capacity = 0;
    // An integer column fetched for a real holder.
    std::int32_t* integer = nullptr;
    // A DATE column fetched for a date holder.
    HDateTime* dateTime = nullptr;
  };

  int bindColumns();
  void deliver(int slotIndex, Column& column);
  int executeCurrentRow(const char* text, HSelectedRow* row, HPtrArray<HValueHolder>* parameters, bool update);

  HTesselDatabase* connection_;
  std::unique_ptr<HFetchBuffer> fetchBuffer_;
  int eof_ = 0;
  HBindBuffers buffers_;
  std::vector<Column> columns_;
};
