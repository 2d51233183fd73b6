#pragma once

class HDate;
class HDateTime;
class HString;
class HTextSink;
class HWindow;

// What a value holder asks of the database driver that issues a statement:
// the literals of dates in the driver's dialect. The access layer's
// HDatabase implements it; the holders need nothing else of the layer.
class HDatabaseLiterals {
 public:
  virtual ~HDatabaseLiterals() = default;

  // Set the string to the literal and return it; never fail.
  virtual HString& dateLiteral(HString& out, const HDate& date) = 0;
  virtual HString& dateTimeLiteral(HString& out, const HDateTime& dateTime) = 0;
};

// The minimal value interface: every editor control exposes one, so that a
// form moves values without knowing the control. A block handed out by
// getValueCopy belongs to the caller until it comes back through
// freeValueCopy of the same holder.
class HValueHolderBase {
 public:
  HValueHolderBase() = default;
  HValueHolderBase(const HValueHolderBase&) = delete;
  HValueHolderBase& operator=(const HValueHolderBase&) = delete;
  virtual ~HValueHolderBase();

  virtual void setValue(const void* block) = 0;
  virtual void* getValueCopy() = 0;
  virtual void freeValueCopy(void* block) = 0;
  // The control that carries the interface, or null.
  virtual HWindow* owner();
  // 0 when what the control shows makes no value of its type (a date of
  // 31/02): getValueCopy then gives null, so the old value stays, and a
  // form refuses to close over it.
  virtual int holdsValidValue() { return 1; }
};

// Column type codes of acceptsColumnType and bindInfo.
constexpr int kColumnText = 1;
constexpr int kColumnInteger = 2;
constexpr int kColumnReal = 3;
constexpr int kColumnLongText = 4;
constexpr int kColumnDate = 5;
constexpr int kColumnObjectId = 6;
constexpr int kColumnLongRaw = 7;
constexpr int kColumnTimestamp = 8;
constexpr int kColumnRaw = 9;

// The carrier of one database column value: its SQL literal, the column
// types it suits and the buffer through which a driver binds or fetches it.
class HValueHolder : public HValueHolderBase {
 public:
  // 1 when a literal was written, 0 when the value must be bound as a
  // parameter. The database is the driver that issues the statement.
  virtual int writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) = 0;
  // 1 when the holder can take a column of that type; holders that fetch
  // into a buffer also prepare it for that size.
  virtual int acceptsColumnType(int type, int size) = 0;
  virtual void bindInfo(void*& buffer, int& size, int& type, int& flags) = 0;
  // Bytes moved between the bind buffer and the value (long values only).
  virtual int transferChunk(int count, int direction);
  virtual void resetStream(int flag);
  // Sets the value to its empty form.
  virtual void clear();
  // 1 when the value counts as SQL null.
  virtual int isNull();
};
