#pragma once

#include "foundation/containers/HPtrArray.h"

// One entry of a collation table, indexed by the unsigned character code.
struct HCollationEntry {
  unsigned char sortKey;  // the upper-case form: equal keys sort together
  unsigned char lower;    // the lower-case form
};

// An interface language: its name and the collation table by which names
// in it sort without regard to case. The languages form a fixed list whose
// order is the order of the texts in every langText call.
class HLanguage {
 public:
  // The name is copied; the table must outlive the language.
  HLanguage(const char* name, const HCollationEntry* table);
  virtual ~HLanguage();
  HLanguage(const HLanguage&) = delete;
  HLanguage& operator=(const HLanguage&) = delete;

  const char* name() const { return name_; }
  unsigned char sortKey(char ch) const { return table_[static_cast<unsigned char>(ch)].sortKey; }
  unsigned char toLower(char ch) const { return table_[static_cast<unsigned char>(ch)].lower; }

  // -1, 0 or 1 by the sort keys; a text that is a prefix of the other sorts
  // first, and a null text counts as "".
  int compare(const char* a, const char* b) const;

 private:
  const HCollationEntry* table_;
  char* name_;
};

// "ENGLISH" then "RUSSIAN"; made on first use and never destroyed, so texts
// can still be chosen while other static objects are torn down.
HPtrArray<HLanguage>& languageList();

// The language of that exact (case-sensitive) name, or null.
HLanguage* findLanguage(const char* name);

// The interface language the application has chosen, a member of the
// language list; null until the application has loaded its settings (texts
// then fall back to English). Process-wide and unguarded: it is set on the
// user-interface thread before other threads start.
HLanguage* currentLanguage();
void setCurrentLanguage(HLanguage* language);
