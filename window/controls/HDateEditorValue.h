#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/time/HDate.h"

class HWindow;

// The value interface of a date editor whose value block is a Value (a
// partial date, a date and time): the editor's typed get and set, and no
// value while its date fields make no date.
template <class Editor, class Value, Value (Editor::*Get)(), void (Editor::*Set)(const Value&)>
class HDateEditorValue : public HValueHolderBase {
 public:
  explicit HDateEditorValue(Editor* editor) : editor_(editor) {}

  // A null block is ignored.
  void setValue(const void* block) override {
    if (!block) return;
    Value copy(*static_cast<const Value*>(block));
    (editor_->*Set)(copy);
  }
  // A new Value made as its default and assigned the editor's; null while
  // the fields make no date.
  void* getValueCopy() override {
    if (!holdsValidValue()) return nullptr;
    Value* value = new Value;
    value->assign((editor_->*Get)());
    return value;
  }
  void freeValueCopy(void* block) override { delete static_cast<Value*>(block); }
  HWindow* owner() override { return editor_; }
  int holdsValidValue() override {
    HDate date;
    return editor_->getValid(date);
  }

 private:
  Editor* editor_;
};
