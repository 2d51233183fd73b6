#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/time/HDate.h"

// Initially today.
class HDateColumnValue : public HValueHolder {
 public:
  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  // The driver's date literal; a holder without a driver has no literal.
  int writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) override;
  int acceptsColumnType(int type, int size) override;
  // The held HDate object itself.
  void bindInfo(void*& buffer, int& size, int& type, int& flags) override;
  // Day number 0.
  void clear() override;

  const HDate& date() const { return date_; }

 private:
  HDate date_;
};
