#include "window/views/grid/HColumnSetting.h"

#include <cstddef>

#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/text/langText.h"
#include "window/controls/HRadioChoiceType.h"
#include "window/forms/HForm.h"

HForm* HColumnSetting::directionForm() {
  // Choice 0 is descending, as sortorder counts.
  HPtrArray<char> texts;
  texts.add(const_cast<char*>(langText("Descending", "По убыванию")));
  texts.add(const_cast<char*>(langText("Ascending", "По возрастанию")));
  // The member's place in any column setting, measured on this one.
  const std::ptrdiff_t offset = reinterpret_cast<const char*>(&sortorder) - reinterpret_cast<const char*>(this);
  HForm* form = new HForm(nullptr);
  form->addColumn(nullptr, new HMemberPath(static_cast<std::int32_t>(offset)), new HRadioChoiceType(texts));
  return form;
}
