#pragma once

#include "foundation/text/HString.h"

// The parsed head of an HTTP answer.
struct HHttpResponse {
  // -1 when a status-200 answer gives no length (or a chunked body).
  int contentLength = 0;
  // The document-type code of the MIME type; 0 when none or unknown.
  int contentType = 0;
  int status = 0;
  HString reason{"unknown"};
  // "Transfer-Encoding: chunked": the body comes in chunks whatever the
  // request asked for.
  bool chunked = false;
  // A Content-Length that is no decimal number or does not fit 31 bits.
  bool badLength = false;
};
