#pragma once

// Sets a variable of the process environment, which programs it starts
// inherit; an empty value removes it.
void setTestEnvironment(const char* name, const char* value);
