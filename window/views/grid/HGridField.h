#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HListener.h"

class HNotifier;

class HGridSettings;
class HGridView;
class HTableMapping;
class HWindow;

// Puts a grid view on a form. Its value is the rows array the grid shows.
// The grid is a child window of the parent too, so whichever goes first
// must not leave the other a dangling pointer: the field hears the grid's
// destruction and deletes only a grid that still exists.
class HGridField : public virtual HListener {
 public:
  HGridField(HWindow* parent, HPtrArray<void>* rows, HTableMapping* mapping, HGridSettings* settings, int x, int y,
             int width, int height);
  ~HGridField() override;
  HGridField(const HGridField&) = delete;
  HGridField& operator=(const HGridField&) = delete;

  int handleMessage(HMessage* message) override;

  // Null once the grid's window tree is gone.
  HGridView* grid() const { return grid_; }
  virtual HValueHolderBase* valueInterface() { return &value_; }

 private:
  // Blocks are one word, a pointer to the rows array.
  class Value : public HValueHolderBase {
   public:
    explicit Value(HGridField* field) : field_(field) {}
    void setValue(const void* block) override;
    // Ends an open edit with its value first: a form reads its fields when
    // OK is pressed, perhaps with a cell still being edited.
    void* getValueCopy() override;
    void freeValueCopy(void* block) override;
    HWindow* owner() override;

   private:
    HGridField* field_;
  };

  HGridView* grid_;
  // Taken while the grid is whole: its destruction notice arrives when only
  // the notifier part is left.
  HNotifier* gridNotifier_;
  Value value_{this};
};
