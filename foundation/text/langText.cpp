/*
 * Matches the current language's place in the language list to the text at the same place.
 */
#include "foundation/text/langText.h"

#include "foundation/text/HLanguage.h"

const char* langText(const char* text0, const char* text1, const char* text2, const char* text3) {
  HPtrArray<HLanguage>& list = languageList();
  HLanguage* current = currentLanguage();
  if (!current) return text0;
  const char* texts[] = {text0, text1, text2, text3};
  // The count is tested first, since the list may hold fewer than four languages.
  for (int i = 0; i < 4; ++i)
    if (i < list.count() && texts[i] && list.at(i) == current) return texts[i];
  return text0;
}
