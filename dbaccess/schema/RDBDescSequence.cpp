/*
 * Owns a sequence's name and lists the sequence with its step; the last value given does not
 * appear in the listing.
 */
#include "dbaccess/schema/RDBDescSequence.h"

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

RDBDescSequence::RDBDescSequence(const char* sequenceName) : name(strDup(sequenceName)) {}

RDBDescSequence::~RDBDescSequence() { delete[] name; }

HString RDBDescSequence::describe() const {
  HStringBuilder text;
  text.printf("SEQUENCE %s\n  INCREMENT %d\n", name, delta);
  return text.toString();
}
