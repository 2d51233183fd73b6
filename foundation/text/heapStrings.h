#pragma once

template <typename T>
class HPtrArray;
class HStringBuilder;

// Plain C strings on the heap: made by these routines, owned by whoever
// receives them and freed with delete[].

// A new copy of s; null stays null.
char* strDup(const char* s);
// a followed by b, a null side counting as empty; null only when both are.
char* strConcat(const char* a, const char* b);
// Every non-null line followed by a LF; null for a null or empty array.
char* joinLines(const HPtrArray<char>* lines);
// A zeroed block of n + 1 bytes holding up to n characters of s from start
// (a negative start counts from 0); null when s is null or n <= 0.
char* substrCopy(const char* s, int start, int n);

// In place; each returns its argument, and null stays null.
char* strUpper(char* s);
char* strLower(char* s);
// Removes leading blanks and tabs, then trailing white space.
char* strTrim(char* s);
// Appends blanks up to n characters; buffer must hold n + 1 bytes. A longer
// text is left as it is.
char* padRight(char* buffer, int n);

// False when either is null; an empty prefix starts every text.
bool startsWith(const char* s, const char* prefix);
// Index of the first occurrence; -1 for a null s or none, 0 for a null or
// empty pattern.
int strFind(const char* s, const char* pattern);
// The first index at or after position whose character is not white space
// (the NUL stops it); position must lie within the text.
int skipSpaces(const char* s, int position);

// Records that hold either a plain text or a builder that replaced it.
const char* textOrBuilderText(const char* text, const HStringBuilder* builder);
