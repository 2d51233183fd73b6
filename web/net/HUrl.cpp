#include "web/net/HUrl.h"

#include <cstring>
#include <string>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/charClasses.h"
#include "web/net/HHttpAddress.h"

namespace {
constexpr int kBufferCapacity = 64;
constexpr int kBufferGrowBy = 64;

enum ParseState { kScheme = 1, kFirstSlash = 2, kSecondSlash = 3, kRest = 4 };

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isPathBreak(char c) { return c == '/' || c == '\\' || c == ':'; }

// Everything up to and including the last '/', '\' or ':'.
std::string folderOf(const std::string& path) {
  std::size_t i = path.size();
  while (i > 0 && !isPathBreak(path[i - 1])) --i;
  return path.substr(0, i);
}

// The path that a reference without scheme names from a page at base: a
// leading slash replaces the path below the root, a fragment or query keeps
// the page itself, anything else goes into the page's folder.
std::string resolvePath(const std::string& root, const std::string& base, const std::string& reference) {
  char first = reference.empty() ? '\0' : reference[0];
  if (first == '/') return root + reference;
  if (first == '#') return base.substr(0, base.find('#')) + reference;
  if (first == '?') return base.substr(0, base.find_first_of("?#")) + reference;
  return folderOf(base) + reference;
}

// A file rest such as "C:\dir\page.htm" or "C:/dir/page.htm" begins with a
// drive that stays whatever the reference says.
std::size_t driveLength(const std::string& rest) {
  return rest.size() >= 2 && isAsciiLetter(rest[0]) && rest[1] == ':' ? 2 : 0;
}
}  // namespace

HUrl::HUrl(const char* text) { assignParsed(text); }

HUrl::HUrl(const char* scheme, const char* rest) : rest_(rest) {
  std::string lower(scheme ? scheme : "");
  for (char& c : lower) c = toLowerAscii(c);
  scheme_ = HString(lower.empty() ? nullptr : lower.c_str());
}

HUrl::~HUrl() = default;

void HUrl::parse(const char* text, HByteBuffer& scheme, HByteBuffer& rest) {
  scheme.clear();
  rest.clear();
  int state = kScheme;
  for (const char* p = text ? text : ""; *p; ++p) {
    char c = *p;
    switch (state) {
      case kScheme:
        if (c == ':') {
          state = kFirstSlash;
        } else {
          scheme.addChar(c);
        }
        break;
      case kFirstSlash:
      case kSecondSlash:
        state = state == kFirstSlash ? kSecondSlash : kRest;
        if (c != '/') rest.addChar(c);
        break;
      default: rest.addChar(c); break;
    }
  }
  if (state == kScheme) {
    // No ':' at all: what was read as the scheme is the rest.
    rest.append(scheme.data(), scheme.length());
    scheme.clear();
  }
  for (int i = 0; i < scheme.length(); ++i) *scheme.at(i) = toLowerAscii(*scheme.at(i));
  bool slashes = (scheme.length() == 4 && std::memcmp(scheme.data(), "http", 4) == 0) ||
                 (scheme.length() == 4 && std::memcmp(scheme.data(), "file", 4) == 0);
  if (slashes) {
    for (int i = 0; i < rest.length(); ++i) {
      if (*rest.at(i) == '\\') *rest.at(i) = '/';
    }
  }
  scheme.addChar('\0');
  rest.addChar('\0');
}

void HUrl::assignParsed(const char* text) {
  HByteBuffer scheme(kBufferCapacity, kBufferGrowBy);
  HByteBuffer rest(kBufferCapacity, kBufferGrowBy);
  parse(text, scheme, rest);
  scheme_ = HString(scheme.data()[0] ? scheme.data() : nullptr);
  rest_ = HString(rest.data()[0] ? rest.data() : nullptr);
}

HString& HUrl::toString(HString& out) const {
  HStringBuilder builder;
  builder.printf("%s://%s", scheme_.text(), rest_.text());
  return out = builder.toString();
}

int HUrl::kind() const {
  if (scheme_.equals("http")) return kHttpScheme;
  if (scheme_.equals("file")) return kFileScheme;
  return kOtherScheme;
}

void HUrl::resolve(const char* reference) {
  HUrl target(reference);
  if (target.scheme_.notEmpty()) {
    *this = target;
    return;
  }
  std::string ref(target.rest_.text() ? target.rest_.text() : "");
  if (kind() == kHttpScheme) {
    HHttpAddress address;
    address.parse(rest_.text());
    std::string base(address.path().text() ? address.path().text() : "");
    address.setPath(HString(resolvePath("", base, ref).c_str()));
    address.toString(rest_);
  } else if (kind() == kFileScheme) {
    // A file rest is a path: read as an HTTP address, a drive letter would
    // become a host and the folders a port.
    std::string base(rest_.text() ? rest_.text() : "");
    std::string path = resolvePath(base.substr(0, driveLength(base)), base, ref);
    rest_ = HString(path.empty() ? nullptr : path.c_str());
  }
}
