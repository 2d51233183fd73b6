/*
 * Each comparator reduces its result to exactly -1, 0 or 1.
 */
#include "foundation/containers/comparators.h"

#include <cstring>

int compareStrings(const char* a, const char* b) {
  int result = std::strcmp(a ? a : "", b ? b : "");
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int compareInts(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compareDoubles(double a, double b) {
  // With a NaN on either side both tests fail, giving -1, so swapping the arguments does not flip
  // the sign.
  if (a > b) return 1;
  if (a == b) return 0;
  return -1;
}

int compareIntsAt(const int* a, const int* b) { return compareInts(*a, *b); }

int compareDoublesAt(const double* a, const double* b) { return compareDoubles(*a, *b); }
