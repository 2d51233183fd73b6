#pragma once

// Chooses the text of the current interface language among texts given in
// the order of the language list: English first, then Russian (written in
// UTF-8 in the source, stored as Windows-1251). A missing (null) text of the
// current language, or no current language at all, gives the English text.
const char* langText(const char* text0, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr);
