#pragma once

class HColumnBinding;
class HLabel;
class HValueHolderBase;

// One row of a form: its binding (owned by the form's mapping) and, while
// the form is shown, the label of the binding's name and the editor
// control's value interface.
struct HFormField {
  explicit HFormField(HColumnBinding* b) : binding(b) {}

  HColumnBinding* binding;
  HValueHolderBase* editor = nullptr;
  HLabel* label = nullptr;
  // The editor's client size when the form last laid itself out for it
  // (-1 before). Measuring may resize a control and placing it may undo
  // that; a sized notice that finds this size again changed nothing, and
  // laying out for it would only start the round once more.
  int laidOutWidth = -1;
  int laidOutHeight = -1;
};
