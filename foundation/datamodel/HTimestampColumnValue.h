#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/time/HDateTime.h"

// Initially the current local time.
class HTimestampColumnValue : public HValueHolder {
 public:
  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  // The driver's date-time literal; a holder without a driver has none.
  int writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) override;
  int acceptsColumnType(int type, int size) override;
  // The held HDateTime object itself.
  void bindInfo(void*& buffer, int& size, int& type, int& flags) override;
  // Day number 0, time 0.
  void clear() override;

  const HDateTime& dateTime() const { return dateTime_; }

 private:
  HDateTime dateTime_;
};
