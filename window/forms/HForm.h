#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/HCallback.h"
#include "foundation/process/HThreadOwner.h"
#include "foundation/text/HString.h"
#include "window/forms/HFormBase.h"
#include "window/forms/HFormField.h"

class HCallList;
class HSize;

// A table mapping shown as labelled editor controls: one field per binding.
// It moves values between the bound variables or members and the controls,
// tells its listeners when the user changes a field (HFormChanged, posted),
// lays itself out again when a control changes size and asks its
// validators before its owner accepts it.
class HForm : public HFormBase, public HThreadOwner {
 public:
  explicit HForm(const char* title);
  ~HForm() override;

  // Appends the binding and gives the new field.
  void* addBinding(HColumnBinding* binding) override;
  // Builds the layout, then makes a label and an editor per field on the
  // parent, focuses the first editor, runs the deferred calls and lays the
  // form out at the parent's client size.
  void show(HWindow* parent) override;
  // Deletes every label and editor control.
  void hideControls() override;
  // Direction 0: variables into controls; 1: controls into variables, then
  // the change handlers. Clears the modified flag.
  void transferData(int direction, void* object);
  virtual void transferField(int index, int direction, void* object);
  // A table of labels and editors, unless the form has a layout.
  virtual void buildLayout();
  // 1 when every field shows a value of its type and every validator
  // accepts; stops at the first that refuses.
  virtual int validate();
  // Lays the form out again (at the size when one is given) and posts a
  // sized notice to the listeners, whoever holds the layout.
  void relayout(const HSize* size);
  // Runs the form in a modal page dialog; its result.
  int runDialog(HWindow* parent, int x, int y);

  int handleMessage(HMessage* message) override;

  HFormField* fieldAt(int index) const { return fields_.at(index); }
  int fieldCount() const { return fields_.count(); }
  const HString& title() const { return title_; }
  void setTitle(const char* title) { title_ = HString(title); }
  const HString& helpTopic() const { return helpTopic_; }
  void setHelpTopic(const char* topic) { helpTopic_ = HString(topic); }
  // The form owns the validators and the change handlers.
  void addValidator(HCallback* validator) { validators_.add(validator); }
  HCallList& changeHandlers() { return *changeHandlers_; }
  int isModified() const { return modified_; }

 protected:
  HPtrArray<HFormField> fields_{HPtrArrayBase::kOwning, 10, 10};
  HString helpTopic_;
  HString title_;
  HPtrArray<HCallback> validators_{HPtrArrayBase::kOwning, 10, 10};
  int modified_ = 0;
  int relayoutRunning_ = 0;
  HCallList* changeHandlers_;
};
