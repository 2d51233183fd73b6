#pragma once

#include <cstdint>

#include "foundation/text/HString.h"

// One token or word read from a text: its characters and its kind. A null
// text marks the end of the input. Copies share the text.
class HToken {
 public:
  HToken() = default;
  explicit HToken(const char* text) : text(text) {}
  explicit HToken(std::int32_t kind) : kind(kind) {}
  HToken(const HToken& other) = default;
  HToken& operator=(const HToken& other) { return assign(other); }
  HToken& assign(const HToken& other) {
    text = other.text;
    kind = other.kind;
    return *this;
  }

  HString text;
  std::int32_t kind = 0;
};
