/*
 * Clears tag records for reuse and checks a stream's two leading version records: the first has to
 * hold the format mark before the second is taken as the version.
 */
#include "foundation/serial/HTagStream.h"

const char kTagLetters[kTagLetterCount] = {'?', 'H', 'V', 'C', 'M', 'S', 'O', 'I', 'E', 'P', 'A', 'R', '\0'};

void HTagRecord::reset() {
  tag = 0;
  value = 0;
  real = 0.0;
  delete[] text;
  text = nullptr;
}

std::int32_t HTagStream::readHeader() {
  HTagRecord record;
  read(record);
  if (record.tag != kTagVersion || record.value != kTagFormatRecord) return -1;
  read(record);
  if (record.tag != kTagVersion) return -1;
  version = record.value;
  return version;
}
