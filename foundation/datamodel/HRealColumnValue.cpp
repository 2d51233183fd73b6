#include "foundation/datamodel/HRealColumnValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/text/HTextSink.h"

namespace {

std::string sixDecimals(double value) {
  // The length is asked first: large values have hundreds of digits.
  int length = std::snprintf(nullptr, 0, "%f", value);
  if (length < 0) return std::string();
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%f", value);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string shortestFixed(double value) {
  // A double's fixed form never exceeds 1100 characters (the smallest
  // subnormal has 1074 decimals).
  char buffer[1200];
  std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer, result.ptr);
}

}  // namespace

void HRealColumnValue::setValue(const void* block) {
  if (block) std::memcpy(&value_, block, sizeof value_);
}

void* HRealColumnValue::getValueCopy() { return new (std::nothrow) double(value_); }

void HRealColumnValue::freeValueCopy(void* block) { delete static_cast<double*>(block); }

int HRealColumnValue::writeSqlLiteral(HTextSink& sink, HDatabaseLiterals*) {
  // NaN and the infinities have no digits the dialect reads; bound as a
  // parameter they still reach the column unchanged.
  if (!std::isfinite(value_)) return 0;
  std::string text = sixDecimals(value_);
  if (std::strtod(text.c_str(), nullptr) != value_) {
    std::string exact = shortestFixed(value_);
    if (!exact.empty()) text = exact;
  }
  sink.printf("%s", text.c_str());
  return 1;
}

int HRealColumnValue::acceptsColumnType(int type, int) { return type == kColumnReal || type == kColumnInteger; }

void HRealColumnValue::bindInfo(void*& buffer, int& size, int& type, int& flags) {
  buffer = &value_;
  size = sizeof value_;
  type = kColumnReal;
  flags = 0;
}

void HRealColumnValue::clear() { value_ = 0.0; }
