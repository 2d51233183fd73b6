#pragma once

#include "foundation/containers/HPtrArray.h"

// Classes a text is split by.
constexpr int kClassIdentifier = 0;  // letters and '_', digits after index 0
constexpr int kClassNonSpace = 1;

// Whether ch, found at index of its text, belongs to the class of mode; every
// mode other than kClassNonSpace is the identifier class.
bool charClassOf(char ch, int index, int mode);

// A new owning array of new texts: the maximal runs of s whose characters
// are all inside or all outside the class, in order. A null s gives no runs,
// an empty s one empty run.
HPtrArray<char>* splitByClass(const char* s, int mode);
