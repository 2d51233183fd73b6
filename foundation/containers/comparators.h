#pragma once

// Three-way comparators (-1, 0, 1) of the sorting code and the name look-ups.

// strcmp order; a null pointer counts as "".
int compareStrings(const char* a, const char* b);
int compareInts(int a, int b);
// Unordered values (NaN) compare as less.
int compareDoubles(double a, double b);
int compareIntsAt(const int* a, const int* b);
int compareDoublesAt(const double* a, const double* b);
