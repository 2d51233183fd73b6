#pragma once

#include "foundation/containers/HPtrArray.h"

// Appends the words of a command line to an argument list as heap strings.
// Blanks, tabs, CR and LF separate words; a word that starts with a double
// quote runs to the next double quote (or the end) and loses both quotes.
// Quotes inside an unquoted word are ordinary characters, and the character
// after a closing quote starts the next word.
void appendCommandLineWords(HPtrArray<char>& arguments, const char* commandLine);
