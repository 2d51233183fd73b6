#pragma once

#include "foundation/text/HString.h"

// The rest of an "http" URL taken apart: host, port and path. URL
// resolution uses it for "http" bases as well.
class HHttpAddress {
 public:
  static constexpr int kDefaultPort = 80;
  static constexpr int kMaxPort = 65535;

  HHttpAddress();

  // Reads "host[:port][/path][#fragment]"; the fragment is dropped. Returns
  // 1 when the address can be requested: a host without control bytes or
  // blanks and a port within 1 to 65535. The fields are filled either way.
  int parse(const char* text);
  // "host[:port]path"; no port part for port 80.
  HString& toString(HString& out) const;
  // The request target: the path with every byte outside the characters a
  // path may hold written as %XX, so no control byte reaches the request.
  HString requestPath() const;
  // "host" for port 80, else "host:port": the value of the Host header.
  HString hostHeader() const;

  const HString& host() const { return host_; }
  const HString& path() const { return path_; }
  int port() const { return port_; }
  void setPath(const HString& path) { path_ = path; }
  // True when parse found the port text out of range or unreadable.
  bool portValid() const { return portValid_; }
  bool hostValid() const;

 private:
  HString host_;
  HString path_;
  int port_;
  bool portValid_ = true;
};
