#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HFormatItem.h"

// Binds printf-style conversions to members of a record so that delimited
// text can be parsed back into it: s a heap text (char*), d a 32-bit integer,
// m a money value (double), t a new heap date (HDate*).
class HRecordFormat {
 public:
  explicit HRecordFormat(char delimiter);
  // Each conversion of format takes the next member address; its field
  // records the member's offset from record. The other conversions of the
  // library's printf still take an address but give no field; "%%" and
  // letters the printf does not know take none.
  HRecordFormat(char delimiter, const char* format, const void* record, ...);
  HRecordFormat(const HRecordFormat&) = delete;
  HRecordFormat& operator=(const HRecordFormat&) = delete;

  const HPtrArray<HRecordField>& fields() const { return fields_; }
  char delimiter() const { return delimiter_[0]; }

 private:
  HPtrArray<HRecordField> fields_;
  char delimiter_[2];
};

// Parses the text up to the first delimiter (or the end) into the record's
// member of the field.
void parseRecordField(const HRecordField& field, const char* text, void* record, char delimiter);
// Parses the first length characters of text into the record's member.
void parseRecordFieldN(const HRecordField& field, const char* text, void* record, int length);
