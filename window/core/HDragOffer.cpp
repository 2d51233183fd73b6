/*
 * Fills a drag offer's format words from the caller's array, if there is one.
 */
#include "window/core/HDragOffer.h"

HDragOffer::HDragOffer(const std::uint32_t* source) {
  if (!source) return;
  for (int i = 0; i < kFormatWords; ++i) format[i] = source[i];
}
