#pragma once

#include <cstdint>

#include "foundation/datamodel/HValueHolder.h"
#include "window/core/HChildWindow.h"

class HForm;

// A child window showing one form for one object. Its value interface
// shows another object (setting) or writes the controls back into the
// current one (taking a copy, which gives null). By default the view takes
// the size of the form; with fitting off the form is laid out to the view.
class HFormView : public HChildWindow {
 public:
  // The form and the object stay the caller's.
  HFormView(HWindow* parent, HForm* form, void* object, int border);
  ~HFormView() override;

  void notifySized() override;
  int handleMessage(HMessage* message) override;

  HValueHolderBase* valueHolder() { return &value_; }
  void setFitToForm(int fit) { fitToForm_ = fit; }
  void* object() const { return object_; }

 private:
  class Value : public HValueHolderBase {
   public:
    explicit Value(HFormView* view) : view_(view) {}
    // The block is the object to show.
    void setValue(const void* block) override;
    void* getValueCopy() override;
    void freeValueCopy(void*) override {}

   private:
    HFormView* view_;
  };

  void fitClientToLayout();

  Value value_{this};
  HForm* form_;
  void* object_;
  std::int32_t fitToForm_ = 1;
};
