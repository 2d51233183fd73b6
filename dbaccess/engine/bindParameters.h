#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"

class HBindBuffers;
class HBindList;
class HValueHolder;
struct HEngineErrorRecord;

// Parameter i of the list (from 0) into slot i + 1; slot 0 is the row
// identifier of current-row statements. Long values are copied into
// long-data buffers of the list, raw values point at the holder's bytes.
// A value of a kind that cannot be bound, or raw bytes longer than
// rawLimit, sets the error record and makes the result 0; the other
// parameters are still bound.
int bindParameters(HEngineErrorRecord& error, HBindList& list, HBindBuffers& buffers,
                   HPtrArray<HValueHolder>* parameters, std::int32_t rawLimit);
