#pragma once

// Plain C strings on the heap: made by these routines, owned by whoever
// receives them and freed with delete[].

// A new copy of s; null stays null.
char* strDup(const char* s);

// Removes leading blanks and tabs, then trailing white space, in place.
char* strTrim(char* s);
