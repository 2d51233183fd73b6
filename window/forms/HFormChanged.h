#pragma once

#include <cstdint>

#include "foundation/notify/HNotifyMessage.h"

// The user changed a field of the form: a value-changed notice with the
// index of the field.
class HFormChanged : public HNotifyMessage {
 public:
  HFormChanged(HNotifier* form, std::int32_t index) : HNotifyMessage(kNotifyChanged, form), fieldIndex(index) {}
  HMessage* clone() const override;

  std::int32_t fieldIndex;
};
