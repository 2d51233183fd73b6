#include "web/html/HHtmlTag.h"

#include <cstring>

#include "foundation/text/HTextSink.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr char kQuote = '"';
}

HHtmlAttribute::HHtmlAttribute(const char* name, const char* value) : name_(strUpper(strDup(name))) {
  setValue(value);
}

HHtmlAttribute::~HHtmlAttribute() {
  delete[] name_;
  delete[] value_;
}

void HHtmlAttribute::setValue(const char* value) {
  delete[] value_;
  value_ = nullptr;
  quoted_ = false;
  if (!value) return;
  std::size_t begin = 0;
  std::size_t end = std::strlen(value);
  if (end > 0 && value[0] == kQuote) {
    begin = 1;
    quoted_ = true;
  }
  if (end > begin && value[end - 1] == kQuote) {
    --end;
    quoted_ = true;
  }
  value_ = new char[end - begin + 1];
  std::memcpy(value_, value + begin, end - begin);
  value_[end - begin] = '\0';
}

HHtmlTag::HHtmlTag(const char* name, bool upperCase) : name_(strDup(name ? name : "")) {
  if (upperCase) strUpper(name_);
}

HHtmlTag::~HHtmlTag() { delete[] name_; }

void HHtmlTag::release() {
  if (--refCount_ <= 0) delete this;
}

bool HHtmlTag::isNamed(const char* name) const { return std::strcmp(name_, name) == 0; }

const char* HHtmlTag::attribute(const char* name) const {
  for (int i = 0; i < attributes_.count(); ++i) {
    const HHtmlAttribute* a = attributes_[i];
    if (a->name() && std::strcmp(a->name(), name) == 0) return a->value();
  }
  return nullptr;
}

const char* HHtmlTag::imageReference() const {
  if (isNamed("IMG")) return attribute("SRC");
  if (isNamed("TD") || isNamed("BODY")) return attribute("BACKGROUND");
  return nullptr;
}

void HHtmlTag::writeTo(HTextSink& sink) const {
  if (name_[0] == '&') {
    sink.printf("%s", name_);
    return;
  }
  sink.printf("<%s", name_);
  for (int i = 0; i < attributes_.count(); ++i) {
    const HHtmlAttribute* a = attributes_[i];
    sink.printf(" %s", a->name());
    if (a->value() && a->value()[0] != '\0') {
      const char* quote = a->quoted() ? "\"" : "";
      sink.printf("=%s%s%s", quote, a->value(), quote);
    }
  }
  sink.printf(">");
}
