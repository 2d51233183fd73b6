#pragma once

#include "foundation/process/HThreadOwner.h"
#include "window/views/grid/HGridField.h"

// A read-only grid over a list of objects whose value is the chosen object
// (one word, null for none). A single column always fills the grid.
class HListChoice : public HGridField, public HThreadOwner {
 public:
  HListChoice(HWindow* parent, HPtrArray<void>* rows, HTableMapping* mapping, HGridSettings* settings, int x, int y,
              int width, int height);
  ~HListChoice() override;

  int handleMessage(HMessage* message) override;
  // For a choice made as a form's editor: the form deletes the editor's
  // window, which is the grid, and knows nothing of the choice; so the
  // choice goes when its grid goes.
  void goWithGrid() { goesWithGrid_ = true; }
  HValueHolderBase* valueInterface() override { return &choice_; }

 private:
  class Choice : public HValueHolderBase {
   public:
    explicit Choice(HListChoice* field) : field_(field) {}
    // A pointer to the object pointer; an object not in the rows selects
    // the first position.
    void setValue(const void* block) override;
    // The announced row's object, null when none.
    void* getValueCopy() override;
    void freeValueCopy(void* block) override;
    HWindow* owner() override;

   private:
    HListChoice* field_;
  };

  void fitSingleColumn();

  Choice choice_{this};
  bool singleColumn_ = false;
  bool goesWithGrid_ = false;
};
