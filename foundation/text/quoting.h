#pragma once

#include "foundation/text/HString.h"

// C-style quoted texts, the form in which text records and listings carry
// strings: tab, LF, the double quote and the backslash are escaped, and a
// null string is written as "\0" inside the quotes.

// A new quoted copy of s.
char* strQuote(const char* s);
// A new text read from the quoted form at the start of s (after white
// space): null for the quoted null string or a null s, empty when s holds no
// quoted text. A backslash before any other character is dropped.
char* strUnquote(const char* s);

HString& quoteToString(HString& out, const char* s);
HString& unquoteToString(HString& out, const char* s);
