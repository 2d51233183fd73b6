#pragma once

#include "foundation/datamodel/HValueHolder.h"

class HRealColumnValue : public HValueHolder {
 public:
  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  // Fixed-point digits that read back as the same double: six decimals when
  // they are enough, else as many as the value needs. Never an exponent,
  // which the engine's real literal does not take. NaN and the infinities
  // have no literal: 0, they are bound.
  int writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) override;
  int acceptsColumnType(int type, int size) override;
  void bindInfo(void*& buffer, int& size, int& type, int& flags) override;
  void clear() override;

  double value() const { return value_; }

 private:
  double value_ = 0.0;
};
