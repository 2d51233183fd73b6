#pragma once

// A letter or '_', then letters, digits and '_'; false for null or empty.
bool isIdentifier(const char* s);
// A new copy of the identifier at the start of s; null when s does not start
// with one.
char* identifierAt(const char* s);
