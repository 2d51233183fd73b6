#include "dbaccess/HCursor.h"

HCursor::~HCursor() = default;
