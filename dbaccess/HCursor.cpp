/*
 * Sets up the owning array of value holders and deletes the selected rows, if there are any, with
 * the cursor.
 */
#include "dbaccess/HCursor.h"

HCursor::HCursor(HDatabase* owner, HSqlTableMapping* rowMapping)
    : database(owner), mapping(rowMapping), holders(HPtrArrayBase::kOwning, 10, 10) {}

HCursor::~HCursor() { delete selectedRows; }
