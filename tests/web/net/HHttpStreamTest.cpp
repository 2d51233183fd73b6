/*
 * Checks the HTTP reader from the head parser up to a whole fetch, with a scripted loopback server
 * as the peer. A test lists one script per connection; opening a stream with rewind() connects,
 * sends the request and reads the head, and read() then hands out the body without its framing.
 * Scripts are used up in the order of the connections, so the order in which a test opens its
 * streams decides which answer each one gets. Pauses longer than a stream's time-out turn a
 * needless wait for more bytes into a visible failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/io/HMemoryStream.h"
#include "tests/web/net/ScriptedServer.h"
#include "web/net/HHttpStream.h"
#include "web/net/HUrlFetch.h"

namespace {
using S = ScriptedServer;

// An HString without text gives a null pointer, from which a std::string must not be built; no
// error therefore reads as an empty string.
std::string errorOf(HDataStream& stream) {
  HString text;
  stream.errorText(text);
  return text.text() ? text.text() : "";
}

// Every body byte, read in pieces of the given size; at most limit reads.
std::string readBody(HHttpStream& stream, int piece, int limit = 100000) {
  std::string body;
  std::vector<char> buffer(static_cast<std::size_t>(piece));
  for (int i = 0; i < limit; ++i) {
    int n = stream.read(buffer.data(), piece);
    // Zero and negative counts both end the loop, so a finished body and a broken one look alike
    // here. Callers ask bodyComplete() or bodyFailed() to tell them apart.
    if (n <= 0) break;
    body.append(buffer.data(), static_cast<std::size_t>(n));
  }
  return body;
}

std::string contentOf(const HMemoryStream& stream) {
  std::string bytes(static_cast<std::size_t>(stream.contentSize()), '\0');
  stream.copyOut(0, bytes.data(), stream.contentSize());
  return bytes;
}

// Runs a fetch of the URL into memory; the state and the bytes.
int fetch(const std::string& url, std::string& bytes) {
  // A fresh target for each fetch keeps the bytes of an earlier one out of the result. The bytes
  // are copied out whatever the state, so a failed fetch may leave part of a body in them.
  HMemoryStream target(4096);
  HUrlFetch job(url.c_str(), &target);
  job.run();
  bytes = contentOf(target);
  return job.state();
}

// Half of the pause(1000) in the scripts, so a reader that waits for bytes beyond the end of the
// body times out before the server moves on.
constexpr int kShortWait = 500;
}  // namespace

TEST(HHttpStream, ParsesTheHeadOfAnAnswer) {
  struct Case {
    const char* head;
    int length;
    int status;
    const char* reason;
    int contentLength;
    int contentType;
  };
  const char* okBody = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc";
  // The length is that of the head alone: 17 + 19 + 2 = 38 bytes in the first case, without "abc".
  // With status 200, a contentLength of -1 means that no length was given, and the later of two
  // lengths holds. With another status it stays 0, even where the 404 answer carries a
  // Content-Length of 9.
  const Case cases[] = {
      {okBody, 38, 200, "OK", 3, 0},
      {"HTTP/1.0 200 Fine Thanks\r\nCONTENT-length:    42\r\ncontent-TYPE:  TEXT/HTML; charset=utf-8\r\n\r\n", 92, 200,
       "Fine Thanks", 42, 0x102},
      {"HTTP/1.1 200 OK\r\nContent-Type: application/x-unknown\r\n\r\n", 56, 200, "OK", -1, 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 7\r\nContent-Type: image/gif\r\n\r\n", 82, 200, "OK", 7,
       0x202},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\n", 45, 404, "Not Found", 0, 0},
      // A last line without CR LF is dropped; there is no empty line.
      {"HTTP/1.1 200 OK\r\nContent-Length: 12", 35, 200, "OK", -1, 0},
      {"HTTP/1.1\t200\tTabbed\r\n\r\n", 23, 200, "Tabbed", -1, 0},
      {"garbage\r\n\r\n", 11, 0, "unknown", 0, 0},
      {"no line at all", 14, 0, "unknown", 0, 0},
  };
  for (const Case& c : cases) {
    HHttpResponse response;
    EXPECT_EQ(HHttpStream::parseHead(c.head, static_cast<int>(std::string(c.head).size()), response), c.length)
        << c.head;
    EXPECT_EQ(response.status, c.status) << c.head;
    EXPECT_STREQ(response.reason.text(), c.reason) << c.head;
    EXPECT_EQ(response.contentLength, c.contentLength) << c.head;
    EXPECT_EQ(response.contentType, c.contentType) << c.head;
  }

  HHttpResponse chunked;
  // Chunked coding overrides a Content-Length in the same head, whichever value that has, and its
  // name is matched without regard to case.
  HHttpStream::parseHead("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nTransfer-Encoding: Chunked\r\n\r\n", 67, chunked);
  EXPECT_TRUE(chunked.chunked);
  EXPECT_EQ(chunked.contentLength, -1);
  // Too large for a 32-bit int, negative, followed by letters, and empty: each is flagged instead
  // of being cut down to a usable number.
  for (const char* length : {"99999999999", "-4", "12abc", ""}) {
    HHttpResponse response;
    std::string head = std::string("HTTP/1.1 200 OK\r\nContent-Length: ") + length + "\r\n\r\n";
    HHttpStream::parseHead(head.c_str(), static_cast<int>(head.size()), response);
    EXPECT_TRUE(response.badLength) << length;
  }
}

TEST(HHttpStream, SendsOneGetWithTheHeadersInOrderAndAnEscapedPath) {
  S server({{S::send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")},
            {S::send("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")}});
  // The fragment stays out of the request and out of name(). The space is sent as %20, while
  // name() still shows it as a space.
  HHttpStream stream(server.address("/dir/a b.htm#frag").c_str());
  ASSERT_EQ(stream.rewind(), 1) << errorOf(stream);
  EXPECT_EQ(readBody(stream, 16), "ok");
  EXPECT_EQ(stream.close(), 1);
  EXPECT_EQ(stream.isOpen(), 0);

  // CR and LF in the path are sent as %0D%0A, so the text after them remains part of the request
  // line and does not become a header of its own.
  HHttpStream hostile(server.address("/x\r\nInjected: yes").c_str());
  ASSERT_EQ(hostile.rewind(), 1) << errorOf(hostile);
  server.finish();
  std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The port belongs in the Host header because the server's port is not the default 80.
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
  EXPECT_EQ(requests[0], "GET /dir/a%20b.htm HTTP/1.1\r\nAccept: */*\r\nUser-Agent: Pelorin/1.0\r\n" + host +
                             "Connection: Keep-Alive\r\n\r\n");
  EXPECT_EQ(requests[1].substr(0, 40), "GET /x%0D%0AInjected:%20yes HTTP/1.1\r\nAc");

  HString name;
  EXPECT_EQ(std::string(stream.name(name).text()), server.address("/dir/a b.htm"));
}

TEST(HHttpStream, ReadsHeadsAndChunksThatArriveByteByByte) {
  // The Content-Length of 3 must be ignored, since the body is chunked. Sizes are hexadecimal and
  // may be followed by a space and extensions: 1A is 26, the number of letters, so the body has 5
  // + 26 = 31 bytes.
  const std::string chunked =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n"
      "5;name=value\r\nHello\r\n"
      "1A ; x=\"y\"\r\nabcdefghijklmnopqrstuvwxyz\r\n"
      "0\r\nX-Trailer: done\r\n\r\n";
  S server({{S::sendBytewise("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789")},
            {S::sendBytewise(chunked), S::pause(1000)},
            {S::send(chunked.substr(0, 70)), S::pause(50), S::send(chunked.substr(70)), S::pause(1000)}});
  HHttpStream split(server.address("/split").c_str());
  ASSERT_EQ(split.rewind(), 1) << errorOf(split);
  EXPECT_EQ(split.size(), 10);
  EXPECT_EQ(readBody(split, 3), "0123456789");
  EXPECT_TRUE(split.bodyComplete());

  // The server keeps the connection open after the last chunk: the body
  // ends at the last chunk, not at the end of the connection.
  for (int piece : {1, 4096}) {
    HHttpStream stream(server.address("/chunks").c_str());
    stream.setTimeout(kShortWait);
    ASSERT_EQ(stream.rewind(), 1) << errorOf(stream);
    EXPECT_EQ(stream.size(), -1);
    EXPECT_EQ(readBody(stream, piece), "Helloabcdefghijklmnopqrstuvwxyz") << piece;
    EXPECT_TRUE(stream.bodyComplete());
    EXPECT_FALSE(stream.bodyFailed()) << errorOf(stream);
  }
}

TEST(HHttpStream, KnownLengthsAreNeverReadPastAndNoLengthRunsToTheEnd) {
  // The first two scripts serve the loop below, in the order of its bodies. EXTRA lies beyond the
  // length of 5 and must not be handed out.
  S server({{S::send("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), S::pause(1000)},
            {S::send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA"), S::pause(1000)},
            {S::send("HTTP/1.1 200 OK\r\n\r\nuntil "), S::pause(50), S::send("the end"), S::close()},
            {S::send("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nabc"), S::pause(200), S::send("defgh")}});
  for (const char* body : {"", "hello"}) {
    HHttpStream stream(server.address("/").c_str());
    // A read past the length would wait for this long and fail.
    stream.setTimeout(kShortWait);
    ASSERT_EQ(stream.rewind(), 1) << errorOf(stream);
    EXPECT_EQ(readBody(stream, 64), body);
    EXPECT_TRUE(stream.bodyComplete());
    EXPECT_EQ(errorOf(stream), "");
  }
  HHttpStream open(server.address("/").c_str());
  ASSERT_EQ(open.rewind(), 1) << errorOf(open);
  // Without a length or chunks, size() is -1 and the server's close is the regular end of the
  // body, not a failure.
  EXPECT_EQ(open.size(), -1);
  EXPECT_EQ(readBody(open, 4), "until the end");
  EXPECT_FALSE(open.bodyFailed());

  // The bytes that came with the head are handed out before anything is
  // received again.
  HHttpStream pending(server.address("/").c_str());
  ASSERT_EQ(pending.rewind(), 1) << errorOf(pending);
  char buffer[100];
  ASSERT_EQ(pending.read(buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  // How many bytes this read returns depends on what has arrived, so only the first one is fixed.
  // The remainder is gathered afterwards and the two parts are compared together.
  int n = pending.read(buffer, sizeof buffer);
  ASSERT_GE(n, 1);
  EXPECT_EQ(buffer[0], 'c');
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)) + readBody(pending, 100), "cdefgh");
}

TEST(HHttpStream, AnswersOtherThanOkFailTheOpening) {
  struct Case {
    std::string answer;
    const char* error;
  };
  // In "2OO" letters follow the digit, so the number read is 2. An answer with no bytes at all
  // reports status 0 like a garbled one, while a head that began well with 200 and broke off has a
  // message of its own. The 70000 bytes of X-Long exceed the limit of 65536.
  const Case cases[] = {
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "Error: 404 (Not Found)"},
      {"HTTP/1.1 301 Moved Permanently\r\nLocation: http://elsewhere/\r\n\r\n", "Error: 301 (Moved Permanently)"},
      {"garbage\r\n\r\n", "Error: 0 (unknown)"},
      {"HTTP/1.1 2OO OK\r\n\r\n", "Error: 2 (OK)"},
      {"", "Error: 0 (unknown)"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n",
       "Error: the answer's Content-Length is not a length\n"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", "Error: the connection closed inside the answer's head\n"},
      {"HTTP/1.1 200 OK\r\nX-Long: " + std::string(70000, 'x') + "\r\n\r\n",
       "Error: the answer's head is longer than 65536 bytes\n"},
  };
  std::vector<S::Script> scripts;
  for (const Case& c : cases) scripts.push_back({S::send(c.answer), S::close()});
  S server(std::move(scripts));
  for (const Case& c : cases) {
    HHttpStream stream(server.address("/page").c_str());
    EXPECT_EQ(stream.rewind(), 0) << c.error;
    EXPECT_EQ(errorOf(stream), c.error);
    EXPECT_EQ(stream.isOpen(), 0);
  }
  server.finish();
  // A redirection is not followed: one request per opening.
  EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST(HHttpStream, RefusesAddressesThatCannotBeRequested) {
  // Port 0, a port above 65535, a negative one, a line break in the host, and no host at all.
  for (const char* address : {"127.0.0.1:0/x", "127.0.0.1:70000/x", "127.0.0.1:-80/", "bad\r\nhost/x", "/path"}) {
    HHttpStream stream(address);
    EXPECT_EQ(stream.rewind(), 0) << address;
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(errorOf(stream).rfind("Invalid host or port: ", 0), 0u) << address;
  }
  // This stream is not opened: writing is refused with an error text, and close() returns 0
  // because there is nothing to close.
  HHttpStream stream("127.0.0.1/x");
  EXPECT_EQ(stream.write("x", 1), 0);
  EXPECT_EQ(errorOf(stream), "Unimplemented method PUT");
  EXPECT_EQ(stream.close(), 0);
}

TEST(HHttpStream, ASilentPeerEndsInATimeOut) {
  S server({{S::pause(1000)}, {S::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"), S::pause(1000)}});
  HHttpStream head(server.address("/").c_str());
  head.setTimeout(kShortWait);
  EXPECT_EQ(head.rewind(), 0);
  // Two messages add up here: the failed receive, then the status 0 of a head that did not arrive.
  // Once the head is in, as below, only the first appears.
  EXPECT_EQ(errorOf(head), "Can't receive from server, error 10060\nError: 0 (unknown)");

  HHttpStream body(server.address("/").c_str());
  body.setTimeout(kShortWait);
  ASSERT_EQ(body.rewind(), 1);
  // The 3 bytes that came are still delivered; the failure shows only when the other 7 of the
  // announced 10 are missing.
  EXPECT_EQ(readBody(body, 64), "abc");
  EXPECT_TRUE(body.bodyFailed());
  EXPECT_EQ(errorOf(body), "Can't receive from server, error 10060\n");
}

TEST(HUrlFetch, ABodyThatBreaksOffIsAFailedFetch) {
  const std::string data(20000, 'd');
  // 4E20 is 20000 in hexadecimal, the size of data. The first four bodies break off: half of the
  // length is missing, the last chunk is missing, 3 of 5 chunk bytes came, and XX stands where CR
  // LF must follow the chunk. The fifth ends by the close and the sixth by its last chunk, so both
  // succeed.
  S server({
      {S::send("HTTP/1.1 200 OK\r\nContent-Length: 40000\r\n\r\n" + data), S::pause(100), S::reset()},
      {S::send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4E20\r\n" + data), S::pause(100), S::close()},
      {S::send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4e20\r\n" + data + "\r\n5\r\nabc"), S::pause(100),
       S::reset()},
      {S::send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4e20\r\n" + data + "XX0\r\n\r\n"), S::close()},
      {S::send("HTTP/1.1 200 OK\r\n\r\n" + data), S::close()},
      {S::send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4e20\r\n" + data + "\r\n0\r\n\r\n"), S::close()},
  });
  const std::string url = "http://" + server.address("/body");
  std::string bytes;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fetch(url, bytes), HBackgroundProcess::kFailed) << "script " << i;
  EXPECT_EQ(fetch(url, bytes), HBackgroundProcess::kSucceeded);
  EXPECT_EQ(bytes, data);
  EXPECT_EQ(fetch(url, bytes), HBackgroundProcess::kSucceeded);
  EXPECT_EQ(bytes, data);
}

TEST(HUrlFetch, AResetEndsABodyWithoutLengthAsAFailure) {
  // For a body without a length, a reset is the only sign that separates a broken transfer from a
  // regular end, so the test means nothing where resets do not show.
  if (!ScriptedServer::resetsAreVisible()) GTEST_SKIP() << "this platform's sockets cannot reset a connection";
  const std::string data(20000, 'd');
  S server({{S::send("HTTP/1.1 200 OK\r\n\r\n" + data), S::pause(100), S::reset()}});
  std::string bytes;
  EXPECT_EQ(fetch("http://" + server.address("/body"), bytes), HBackgroundProcess::kFailed);
}
