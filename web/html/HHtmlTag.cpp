#include "web/html/HHtmlTag.h"

#include <cstring>

#include "foundation/text/HTextSink.h"

namespace {
constexpr char kQuote = '"';
}

namespace {
void upperCase(std::string& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}
}  // namespace

HHtmlAttribute::HHtmlAttribute(const char* name, const char* value) : name_(name ? name : "") {
  upperCase(name_);
  setValue(value);
}

void HHtmlAttribute::setValue(const char* value) {
  value_.clear();
  hasValue_ = value != nullptr;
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
  value_.assign(value + begin, end - begin);
}

HHtmlTag::HHtmlTag(const char* name, bool upper) : name_(name ? name : "") {
  if (upper) upperCase(name_);
}

HHtmlTag::~HHtmlTag() = default;

void HHtmlTag::release() {
  if (--refCount_ <= 0) delete this;
}

bool HHtmlTag::isNamed(const char* name) const { return name_ == name; }

const char* HHtmlTag::attribute(const char* name) const {
  for (int i = 0; i < attributes_.count(); ++i) {
    const HHtmlAttribute* a = attributes_[i];
    if (std::strcmp(a->name(), name) == 0) return a->value();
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
    sink.printf("%s", name_.c_str());
    return;
  }
  sink.printf("<%s", name_.c_str());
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
