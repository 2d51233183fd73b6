#pragma once

#include "foundation/text/HString.h"

// What the rest of the library asks of the platform: the current directory,
// the path separator, line ends, the well-known folders and temporary files.
// Heap texts returned here are the caller's to free with delete[].

// Path code writes '\' and compares names upper-cased on kind 0, and writes
// '/' on kind 1.
constexpr int kPlatformWindows = 0;
constexpr int kPlatformPosix = 1;
int platformKind();
char pathSeparator();
// A new heap text: a, the platform's path separator, b; a null side counts
// as empty.
char* pathJoin(const char* a, const char* b);
// False when text written to files and edit controls needs CR LF.
bool textKeepsLineEnds();

// Trimmed, and without a trailing separator, so a drive root reads as "C:".
// Null when the platform cannot tell or the text is empty.
char* getCurrentDirectoryText();
HString currentDirectory();
bool setCurrentDirectoryText(const char* path);

// A new copy of text: with stripCr every CR removed, otherwise every LF
// written as CR LF where the platform's text needs it. Null stays null.
char* convertLineEnds(const char* text, bool stripCr);

// Empty when the platform does not know the folder.
HString getProgramFilesDir();
HString getFavoritesDir();
// Creates an empty file of a new name starting "hlb" in the temporary folder
// and returns its path; empty when none could be made.
HString makeTempFileName();
