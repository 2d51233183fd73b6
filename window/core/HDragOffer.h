#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"

// What a window offers when a drag starts over it: the dragged objects (not
// owned) and, for a grid view, its mapping's drag format. Windows that
// offer more derive from it; the drag manager owns the offer while the drag
// lasts and deletes it through the virtual destructor.
class HDragOffer {
 public:
  static constexpr int kFormatWords = 4;

  HDragOffer() = default;
  // The format's kFormatWords words are copied; null leaves them 0.
  explicit HDragOffer(const std::uint32_t* format);
  virtual ~HDragOffer() = default;
  HDragOffer(const HDragOffer&) = delete;
  HDragOffer& operator=(const HDragOffer&) = delete;

  std::uint32_t format[kFormatWords] = {};
  std::int32_t flag = 0;
  HPtrArray<void> objects{0, 10, 10};
};
