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
};
