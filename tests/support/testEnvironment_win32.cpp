/*
 * Null and empty both become nullptr, which deletes the variable.
 */
#include <windows.h>

#include "tests/support/testEnvironment.h"

void setTestEnvironment(const char* name, const char* value) {
  SetEnvironmentVariableA(name, value && *value ? value : nullptr);
}
