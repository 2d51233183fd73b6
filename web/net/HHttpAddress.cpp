/*
 * Takes address text apart into host, port and path and joins them again for display and for an
 * HTTP request. parse walks the text once as a small state machine, host, then port, then path,
 * and stores each part when its delimiter or the end of the text comes. toString, hostHeader and
 * requestPath read the stored fields. requestPath escapes the path, while the host goes out
 * unescaped, so parse's result has to be checked before a request is made.
 */
#include "web/net/HHttpAddress.h"

#include <cstdint>
#include <string>

#include "foundation/text/HStringBuilder.h"

namespace {
enum ParseState { kHost, kPort, kPath };

// A port longer than this is out of range whatever its digits.
constexpr int kMaxPortDigits = 6;

// Leading blanks, an optional '-', then decimal digits up to the first other
// character; false when the number is not a port.
bool readPort(const std::string& text, int& port) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::int64_t value = 0;
  int digits = 0;
  // Digits past the sixth are counted but not added, so the value stays small and the count
  // refuses the text: "0000080" fails with seven digits, while "8080x" gives 8080.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (++digits <= kMaxPortDigits) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  bool valid = digits > 0 && digits <= kMaxPortDigits && value >= 1 && value <= HHttpAddress::kMaxPort;
  // A refused port is stored as 0, so toString shows it as ":0".
  port = valid ? static_cast<int>(value) : 0;
  return valid;
}

// RFC 3986 path characters (unreserved, sub-delimiters, ':' and '@'), the
// separators '/' and '?', and '%' so that an escaped path stays as it is.
bool keptInPath(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-': case '.': case '_': case '~': case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=': case ':': case '@': case '/': case '?': case '%':
      return true;
    default:
      return false;
  }
}
}  // namespace

HHttpAddress::HHttpAddress() : path_("/"), port_(kDefaultPort) {}

int HHttpAddress::parse(const char* text) {
  host_.clear();
  path_ = HString("/");
  port_ = kDefaultPort;
  portValid_ = true;
  int state = kHost;
  std::string collected;
  const char* p = text ? text : "";
  for (; *p; ++p) {
    char c = *p;
    if (state == kHost) {
      if (c == ':' || c == '/') {
        host_ = HString(collected.c_str());
        collected.clear();
        state = c == ':' ? kPort : kPath;
        if (c == '/') collected.push_back(c);
      } else {
        collected.push_back(c);
      }
    } else if (state == kPort) {
      if (c == '/') {
        portValid_ = readPort(collected, port_);
        collected.assign(1, c);
        state = kPath;
      } else {
        collected.push_back(c);
      }
    } else {
      if (c == '#') break;
      collected.push_back(c);
    }
  }
  // The text's end closes whichever part was still being collected: "example.com" alone gets its
  // host here and keeps path "/" and port 80.
  if (state == kHost) host_ = HString(collected.empty() ? nullptr : collected.c_str());
  if (state == kPort) portValid_ = readPort(collected, port_);
  if (state == kPath) path_ = HString(collected.c_str());
  if (host_.length() == 0) host_.clear();
  return portValid_ && hostValid() ? 1 : 0;
}

bool HHttpAddress::hostValid() const {
  const char* host = host_.text();
  if (!host || !*host) return false;
  // Bytes are compared unsigned; as signed chars those from 0x80 up would be negative and count as
  // blanks.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(host); *p; ++p) {
    // hostHeader writes the host unescaped, so a CR or LF in it would begin a new header line.
    if (*p <= ' ' || *p == 0x7F) return false;
  }
  return true;
}

HString& HHttpAddress::toString(HString& out) const {
  HStringBuilder builder;
  if (port_ == kDefaultPort) {
    builder.printf("%s%s", host_.text(), path_.text());
  } else {
    builder.printf("%s:%d%s", host_.text(), port_, path_.text());
  }
  return out = builder.toString();
}

HString HHttpAddress::requestPath() const {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  const char* path = path_.text() ? path_.text() : "/";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(path); *p; ++p) {
    if (keptInPath(*p)) {
      encoded.push_back(static_cast<char>(*p));
    } else {
      encoded.push_back('%');
      // The high four bits come first: a blank, 0x20, becomes "%20".
      encoded.push_back(kHex[*p >> 4]);
      encoded.push_back(kHex[*p & 0xF]);
    }
  }
  // setPath accepts a path without a leading slash; "?a=1" becomes "/?a=1" here.
  if (encoded.empty() || encoded[0] != '/') encoded.insert(0, 1, '/');
  return HString(encoded.c_str());
}

HString HHttpAddress::hostHeader() const {
  HStringBuilder builder;
  if (port_ == kDefaultPort) {
    builder.printf("%s", host_.text());
  } else {
    builder.printf("%s:%d", host_.text(), port_);
  }
  return builder.toString();
}
