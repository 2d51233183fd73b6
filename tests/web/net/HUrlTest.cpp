/*
 * Covers the two address classes as pure text work, without a network. One splits a URL at its
 * scheme and resolves references against it; the other takes what follows the scheme and splits it
 * into host, port and path for a request. Most tests are tables of inputs and expected parts, and
 * each failure prints the input it belongs to.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/containers/HByteBuffer.h"
#include "web/net/HHttpAddress.h"
#include "web/net/HUrl.h"

namespace {
// Makes null text and empty text equal, so the tables can write "" for a part that is absent.
std::string text(const HString& s) { return s.text() ? s.text() : ""; }

std::string urlText(const HUrl& url) {
  HString out;
  return text(url.toString(out));
}
}  // namespace

TEST(HUrl, ParsesSchemeAndRest) {
  struct Case {
    const char* text;
    const char* scheme;
    const char* rest;
  };
  // The first colon ends the scheme, even after a slash, as in "a/b.c:d". The scheme becomes lower
  // case and a following "//" is dropped. Backslashes turn into slashes for http and file but stay
  // for news, and a text without a colon is all rest.
  const Case cases[] = {
      {"HTTP://Host/Dir/Page.htm", "http", "Host/Dir/Page.htm"},
      {"http://host\\dir\\a.gif", "http", "host/dir/a.gif"},
      {"FILE://C:\\dir\\a.htm", "file", "C:/dir/a.htm"},
      {"news://group\\name", "news", "group\\name"},
      {"no colon here", "", "no colon here"},
      {"file:///usr/share/a.txt", "file", "/usr/share/a.txt"},
      {"mailto:someone", "mailto", "someone"},
      {"a/b.c:d", "a/b.c", "d"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    HByteBuffer scheme(8, 8), rest(8, 8);
    HUrl::parse(c.text, scheme, rest);
    EXPECT_STREQ(scheme.data(), c.scheme) << c.text;
    EXPECT_STREQ(rest.data(), c.rest) << c.text;
    HUrl url(c.text);
    EXPECT_EQ(text(url.scheme()), c.scheme) << c.text;
    EXPECT_EQ(text(url.rest()), c.rest) << c.text;
  }
}

TEST(HUrl, TextFormKindAndEquality) {
  EXPECT_EQ(urlText(HUrl()), "://");
  EXPECT_EQ(urlText(HUrl("HTTP://host/a")), "http://host/a");
  // Given as two parts, the scheme is still put in lower case but the rest is kept as it is,
  // unlike in a parsed file URL.
  EXPECT_EQ(urlText(HUrl("FiLe", "C:\\x")), "file://C:\\x");
  EXPECT_EQ(HUrl("http://h").kind(), HUrl::kHttpScheme);
  EXPECT_EQ(HUrl("file://h").kind(), HUrl::kFileScheme);
  EXPECT_EQ(HUrl("ftp://h").kind(), HUrl::kOtherScheme);
  // Only the scheme compares without regard to case, because it is stored in lower case; the rest
  // must match exactly.
  EXPECT_TRUE(HUrl("HTTP://host/a") == HUrl("http", "host/a"));
  EXPECT_FALSE(HUrl("http://host/a") == HUrl("http://host/A"));
  EXPECT_FALSE(HUrl("http://host/a") == HUrl("file://host/a"));
}

TEST(HUrl, ResolvesReferencesAgainstThePage) {
  struct Case {
    const char* base;
    const char* reference;
    const char* expected;
  };
  // A relative reference replaces what follows the last slash of the base path, and one that
  // starts with a slash replaces the whole path. A reference with a scheme replaces everything.
  // The default port 80 drops out of the result and 8080 stays. A news URL is left unchanged.
  const Case cases[] = {
      {"http://host/dir/page.htm", "img/a.gif", "http://host/dir/img/a.gif"},
      {"http://host/dir/page.htm", "/top.htm", "http://host/top.htm"},
      {"http://host/dir/page.htm", "ftp://other/x", "ftp://other/x"},
      {"http://host/dir/page.htm", "HTTP://Other/y", "http://Other/y"},
      {"http://host:8080/dir/page.htm", "b.htm", "http://host:8080/dir/b.htm"},
      {"http://host:80/dir/page.htm", "b.htm", "http://host/dir/b.htm"},
      {"http://host", "b.htm", "http://host/b.htm"},
      {"http://host/dir/page.htm#top", "b.htm", "http://host/dir/b.htm"},
      // A fragment or a query alone stays on the page.
      {"http://host/dir/page.htm", "#part", "http://host/dir/page.htm#part"},
      {"http://host/dir/page.htm?a=1", "?b=2", "http://host/dir/page.htm?b=2"},
      {"http://host/dir/page.htm?a=1", "#x", "http://host/dir/page.htm?a=1#x"},
      // File pages resolve as paths; a drive letter is no host.
      {"file://C:\\dir\\page.htm", "a.gif", "file://C:/dir/a.gif"},
      {"file://C:/dir/page.htm", "/root.htm", "file://C:/root.htm"},
      {"file://C:\\dir\\page.htm", "#x", "file://C:/dir/page.htm#x"},
      {"file:///home/u/page.htm", "pics/a.gif", "file:///home/u/pics/a.gif"},
      {"file:///home/u/page.htm", "/etc/b.txt", "file:///etc/b.txt"},
      {"news://group/item", "other", "news://group/item"},
  };
  for (const Case& c : cases) {
    HUrl url(c.base);
    // Changes the URL in place, so each case starts from a newly built base.
    url.resolve(c.reference);
    EXPECT_EQ(urlText(url), c.expected) << c.base << " + " << c.reference;
  }

  // File sources name their URLs with the path's own separators.
  HUrl page("file", "C:\\dir\\page.htm");
  page.resolve("a.gif");
  EXPECT_EQ(text(page.rest()), "C:\\dir\\a.gif");
}

TEST(HHttpAddress, SplitsHostPortAndPath) {
  struct Case {
    const char* text;
    const char* host;
    int port;
    const char* path;
    int valid;
    const char* form;
  };
  // A port outside 1 to 65535, or one that is not a number, is stored as 0 and makes the address
  // invalid: 65536 gives 0 and the form "host:0/x". Host and path are filled in all the same. A
  // missing port means 80, which the text form leaves out, and a missing path becomes "/".
  const Case cases[] = {
      {"www.example.org:8080/dir/a.htm", "www.example.org", 8080, "/dir/a.htm", 1, "www.example.org:8080/dir/a.htm"},
      {"host", "host", 80, "/", 1, "host/"},
      {"host/a#frag", "host", 80, "/a", 1, "host/a"},
      {"host:81", "host", 81, "/", 1, "host:81/"},
      {"host:80/x", "host", 80, "/x", 1, "host/x"},
      {"host: 99/x", "host", 99, "/x", 1, "host:99/x"},
      {"host:0/x", "host", 0, "/x", 0, "host:0/x"},
      {"host:65536/x", "host", 0, "/x", 0, "host:0/x"},
      {"host:99999999999999999999/x", "host", 0, "/x", 0, "host:0/x"},
      {"host:-5/x", "host", 0, "/x", 0, "host:0/x"},
      {"host:/x", "host", 0, "/x", 0, "host:0/x"},
      {"ho\r\nst/x", "ho\r\nst", 80, "/x", 0, "ho\r\nst/x"},
      {"/only/path", "", 80, "/only/path", 0, "/only/path"},
  };
  for (const Case& c : cases) {
    HHttpAddress address;
    EXPECT_EQ(address.parse(c.text), c.valid) << c.text;
    EXPECT_EQ(text(address.host()), c.host) << c.text;
    EXPECT_EQ(address.port(), c.port) << c.text;
    EXPECT_EQ(text(address.path()), c.path) << c.text;
    HString form;
    EXPECT_EQ(text(address.toString(form)), c.form) << c.text;
  }
}

TEST(HHttpAddress, RequestPathIsEscapedAndHostCarriesItsPort) {
  HHttpAddress address;
  // An escape that is already there, %41, is not escaped again. Space, CR, LF, quotes and bytes
  // above 127 become %XX, byte by byte, so \xC3\xA9 gives %C3%A9. The characters that structure a
  // query, ?, = and &, pass unchanged.
  address.parse("host:8080/a b/%41\r\nX-Evil: 1/\xC3\xA9?q=1&r=\"2\"");
  EXPECT_EQ(text(address.requestPath()), "/a%20b/%41%0D%0AX-Evil:%201/%C3%A9?q=1&r=%222%22");
  EXPECT_EQ(text(address.hostHeader()), "host:8080");
  // A second parse() replaces all parts, so the port 8080 does not linger: it is 80 again and
  // missing from the host header.
  address.parse("host/");
  EXPECT_EQ(text(address.requestPath()), "/");
  EXPECT_EQ(text(address.hostHeader()), "host");
}
