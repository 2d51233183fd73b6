/*
 * A null value counts as empty, so both unset the variable.
 */
#include <cstdlib>

#include "tests/support/testEnvironment.h"

void setTestEnvironment(const char* name, const char* value) {
  if (value && *value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}
