#pragma once

#include "foundation/text/HString.h"

class HCharStream;

// The characters up to the next LF or the end, without the LF. At the end of
// the input with nothing read the result is the null string; an empty line
// gives an empty string.
HString readTextLine(HCharStream& stream);
