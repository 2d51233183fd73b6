#pragma once

#include <memory>
#include <vector>

#include "foundation/io/HDataStream.h"
#include "foundation/text/HStringBuilder.h"
#include "web/net/HHttpAddress.h"
#include "web/net/HHttpResponse.h"

class HSocket;

// A data stream whose content is the body of one HTTP/1.1 GET. rewind
// connects, sends the request and reads the answer's head; read hands out
// the body (a chunked body decoded, a known length never read past, else
// up to the end of the connection); close, the end of a copy, closes the
// connection. Every opening makes a new connection.
class HHttpStream : public HDataStream {
 public:
  // The most bytes an answer's head may take.
  static constexpr int kMaxHeadBytes = 65536;
  // The first receive of an answer.
  static constexpr int kFirstReceive = 4096;

  // Parses the rest of an "http" URL; no connection yet.
  explicit HHttpStream(const char* address);
  ~HHttpStream() override;

  // The address's text form.
  HString& name(HString& out) override;
  // True when a status-200 answer arrived and its head was read.
  int rewind() override;
  // Up to count body bytes: the bytes that came with the head first, then
  // at most one receive; 0 at the end of the body or on failure.
  int read(void* buffer, int count) override;
  // Not supported: "Unimplemented method PUT".
  int write(const void* buffer, int count) override;
  // Closes and drops the connection; 0 without one.
  int close() override;
  // The body's length; -1 when the answer does not say.
  int size() override { return response_.contentLength; }
  HString& errorText(HString& out) override;
  int isOpen() override { return connection_ ? 1 : 0; }

  // Fills the response from an answer's head and returns the head's length:
  // the offset after the first empty line, or the text's length without one.
  static int parseHead(const char* text, int length, HHttpResponse& response);
  // The request text for the address.
  static HString requestText(const HHttpAddress& address);

  // Milliseconds that connecting and each send or receive may wait.
  void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
  // True when the body ended before its end: a failed receive, a closed
  // connection short of the length or the last chunk, or broken chunks.
  bool bodyFailed() const { return bodyState_ == kBodyFailed; }
  // True once the whole body has been read.
  bool bodyComplete() const { return bodyState_ == kBodyDone; }
  const HHttpResponse& response() const { return response_; }
  const HHttpAddress& address() const { return address_; }

 private:
  enum BodyState { kIdentity, kUntilClose, kChunkSize, kChunkData, kChunkEnd, kTrailer, kBodyDone, kBodyFailed };

  void dropConnection();
  bool readHead();
  void fail(const char* format, int value = 0);
  // Fills the pending bytes with one receive; false at the end or on
  // failure.
  bool receiveMore(int wanted);
  int readIdentity(char* out, int count);
  int readChunked(char* out, int count);
  // One line of the chunk framing from the pending bytes; false when the
  // line has not arrived yet.
  bool takeLine(std::vector<char>& line);
  int pendingCount() const { return static_cast<int>(pending_.size() - pendingStart_); }

  std::unique_ptr<HSocket> connection_;
  HHttpAddress address_;
  bool addressValid_;
  HStringBuilder errorText_;
  HHttpResponse response_;
  std::vector<char> pending_;
  std::size_t pendingStart_ = 0;
  std::vector<char> line_;
  int bodyState_ = kBodyDone;
  long long remaining_ = 0;
  long long trailerBytes_ = 0;
  int timeoutMs_;
};
