/*
 * Joins the program path and arguments into one line: C:\A B\c.exe with -x becomes "C:\A B\c.exe"
 * -x.
 */
#include "foundation/process/HChildProcess.h"

#include <cstring>

#include "foundation/text/HStringBuilder.h"

HString HChildProcess::commandLine(const char* programPath, const char* arguments) {
  HStringBuilder builder;
  const bool quote = programPath && std::strchr(programPath, ' ');
  formatString(builder, quote ? "\"%s\" %s" : "%s %s", programPath, arguments);
  return builder.toString();
}
