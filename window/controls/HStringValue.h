#pragma once

#include "foundation/datamodel/HValueHolder.h"

// The value interface of controls that show a text. The value block is one
// pointer to a heap text (delete[]), as the string data type keeps it.
class HStringValue : public HValueHolderBase {
 public:
  // A null block sets nothing; a block holding null sets no text.
  void setValue(const void* block) override;
  // A new block holding a new heap copy of the text.
  void* getValueCopy() override;
  // Frees the text and the block.
  void freeValueCopy(void* block) override;

  // A new heap text (delete[]).
  virtual char* getString() = 0;
  virtual void setString(const char* text) = 0;
};
