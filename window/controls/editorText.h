#pragma once

#include <cstdint>
#include <functional>

// What the text editors show and take, apart from their windows.

constexpr int kBackspaceChar = 8;
constexpr int kEnterChar = 13;
constexpr int kEscapeChar = 27;

// The integer editor takes the digits, the minus sign and Backspace, and
// the clipboard keys (Ctrl+C, Ctrl+V, Ctrl+X), so that a negative number
// can be typed and a slip mended; everything else typed is swallowed.
bool integerEditorAccepts(int character);

// Pasted text keeps only the characters that the editor would take when
// typed. Control characters other than tab and the line ends never come
// from a paste, whatever the filter says of them as keys. A new heap text
// (delete[]); null for a null text.
char* filterPastedText(const char* text, const std::function<bool(int)>& accepts);

// The field text of an integer: its digits in the radix, except that 0 in
// radix 10 is an empty field (null). Otherwise a new heap text (delete[]).
char* integerFieldText(std::int32_t value, int radix);

// The value printed with that many decimals ("%.<decimals>f" of the
// library's printf). A new heap text (delete[]).
char* numberFieldText(double value, int decimals);
