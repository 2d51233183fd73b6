#pragma once

#include "foundation/notify/HListener.h"
#include "foundation/notify/HNotifier.h"

// Gives windows, forms, documents and the program their notification bases,
// shared once however many paths lead to them.
class HThreadOwner : public virtual HListener, public virtual HNotifier {
 public:
  ~HThreadOwner() override = default;
};
