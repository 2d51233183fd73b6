/*
 * Fetches the body of one HTTP GET over a socket and hands it out piece by piece. rewind must
 * succeed first: it connects, sends requestText and lets readHead collect the head, which
 * parseHead turns into response_. readHead then sets the body's framing in bodyState_ and leaves
 * body bytes that came along with the head in pending_. read goes by bodyState_ to readIdentity or
 * readChunked, which use up pending_ from pendingStart_ on before receiving more. Once the state
 * is kBodyDone or kBodyFailed, read returns 0.
 */
#include "web/net/HHttpStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "foundation/io/HDocTypeList.h"
#include "foundation/text/charClasses.h"
#include "web/net/HSocket.h"

namespace {
constexpr const char* kMakerName = "Pelorin";
constexpr int kStatusOk = 200;
// Body bytes asked of the connection at once when the reader wants fewer.
constexpr int kReceiveBlock = 65536;
// The longest chunk-size line and the most trailer bytes accepted.
constexpr int kMaxChunkLine = 4096;
constexpr int kMaxTrailerBytes = 65536;
// Nine digits fit an int whatever they are (999999999); a tenth might not.
constexpr int kMaxStatusDigits = 9;

// A lone LF can stand inside a line, since lines are split at CR LF pairs, so it counts as a break
// between words.
bool isWordBreak(char c) { return c == ' ' || c == '\n' || c == '\t'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The lines of a head: each ends with CR LF; a CR or LF alone belongs to
// its line. Returns the offset after the first empty line, or -1.
int findHeadEnd(const char* text, int length) {
  int start = 0;
  for (int i = 0; i + 1 < length; ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n') {
      // A CR LF right at the start of a line is the empty line. For "A\r\n\r\n" the pair at 1
      // moves start to 3, and the pair at 3 returns 5.
      if (i == start) return i + 2;
      start = i + 2;
      ++i;
    }
  }
  return -1;
}

// A decimal number of at least one digit and nothing after it but blanks,
// no larger than INT_MAX; false otherwise.
bool readLength(const std::string& value, int& length) {
  std::size_t i = 0;
  while (i < value.size() && isBlank(value[i])) ++i;
  long long number = 0;
  std::size_t digits = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, ++digits) {
    number = number * 10 + (value[i] - '0');
    // Checked after each digit, so number is at most INT_MAX before it is multiplied and cannot
    // overflow a long long.
    if (number > INT_MAX) return false;
  }
  while (i < value.size() && isBlank(value[i])) ++i;
  // "12 " gives 12; "", "-1" and "12 34" are refused and leave length untouched.
  if (digits == 0 || i != value.size()) return false;
  length = static_cast<int>(number);
  return true;
}

// Walks word by word: "HTTP/1.1 404 Not Found" skips the protocol word, reads 404 and keeps "Not
// Found" as the reason. A second word that does not begin with a digit leaves status 0.
void parseStatusLine(const std::string& line, HHttpResponse& response) {
  std::size_t i = 0;
  while (i < line.size() && isWordBreak(line[i])) ++i;
  while (i < line.size() && !isWordBreak(line[i])) ++i;
  while (i < line.size() && isWordBreak(line[i])) ++i;
  int status = 0;
  int digits = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    if (++digits <= kMaxStatusDigits) status = status * 10 + (line[i] - '0');
  }
  while (i < line.size() && !isWordBreak(line[i])) ++i;
  response.status = status;
  if (i < line.size()) response.reason = HString(line.substr(i + 1).c_str());
}

void parseHeader(const std::string& line, HHttpResponse& response) {
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) return;
  std::string name = line.substr(0, colon);
  for (char& c : name) c = toLowerAscii(c);
  std::string value = line.substr(colon + 1);
  if (name == "content-length") {
    int length = 0;
    response.badLength = !readLength(value, length);
    if (!response.chunked) response.contentLength = response.badLength ? -1 : length;
  } else if (name == "content-type") {
    std::size_t start = 0;
    while (start < value.size() && isBlank(value[start])) ++start;
    // In " text/html; charset=utf-8" start is 1 and the semicolon is at 10, so nine characters are
    // taken; without a semicolon the count is huge and substr stops at the value's end.
    std::string mime = value.substr(start, value.find(';', start) - start);
    while (!mime.empty() && isBlank(mime.back())) mime.pop_back();
    for (char& c : mime) c = toLowerAscii(c);
    response.contentType = docTypes().findByMime(mime.c_str());
  } else if (name == "transfer-encoding") {
    for (char& c : value) c = toLowerAscii(c);
    if (value.find("chunked") != std::string::npos) {
      response.chunked = true;
      // The chunks frame the body; a length beside them says nothing.
      response.contentLength = -1;
      response.badLength = false;
    }
  }
}
}  // namespace

HHttpStream::HHttpStream(const char* address) : timeoutMs_(HSocket::kDefaultTimeoutMs) {
  addressValid_ = address_.parse(address) != 0;
}

// Members are destroyed in reverse order, errorText_ before connection_, and the socket was given
// errorText_'s address; dropping the connection here ends the socket while that text still exists.
HHttpStream::~HHttpStream() { dropConnection(); }

void HHttpStream::dropConnection() { connection_.reset(); }

HString& HHttpStream::name(HString& out) { return address_.toString(out); }

HString& HHttpStream::errorText(HString& out) { return out = errorText_.toString(); }

int HHttpStream::write(const void*, int) {
  errorText_.write("Unimplemented method PUT");
  return 0;
}

int HHttpStream::close() {
  if (!connection_) return 0;
  int result = connection_->close() ? 1 : 0;
  dropConnection();
  return result;
}

HString HHttpStream::requestText(const HHttpAddress& address) {
  HStringBuilder request;
  request.printf("GET %s HTTP/1.1\r\nAccept: */*\r\n", address.requestPath().text());
  request.printf("User-Agent: %s/1.0\r\n", kMakerName);
  request.printf("Host: %s\r\nConnection: Keep-Alive\r\n\r\n", address.hostHeader().text());
  return request.toString();
}

int HHttpStream::parseHead(const char* text, int length, HHttpResponse& response) {
  if (!text || length <= 0) return 0;
  int end = findHeadEnd(text, length);
  int headLength = end < 0 ? length : end;
  // Complete lines only: a last line without CR LF is dropped.
  std::vector<std::string> lines;
  int start = 0;
  for (int i = 0; i + 1 < headLength; ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n') {
      lines.emplace_back(text + start, static_cast<std::size_t>(i - start));
      start = i + 2;
      ++i;
      if (lines.back().empty()) break;
    }
  }
  if (lines.empty()) return headLength;
  parseStatusLine(lines[0], response);
  // Headers of any other status are not read, so a fresh response then keeps length 0 and type 0.
  if (response.status != kStatusOk) return headLength;
  response.contentLength = -1;
  for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) parseHeader(lines[i], response);
  return headLength;
}

// A null format keeps errorText_ as it stands; the readers pass it when the socket itself reports
// a failure.
void HHttpStream::fail(const char* format, int value) {
  bodyState_ = kBodyFailed;
  if (format) errorText_.printf(format, value);
}

int HHttpStream::rewind() {
  dropConnection();
  pending_.clear();
  pendingStart_ = 0;
  response_ = HHttpResponse();
  // read returns 0 in this state, so an opening that fails hands out nothing; readHead sets the
  // real state once the head is accepted.
  bodyState_ = kBodyDone;
  errorText_.reset();
  if (!addressValid_) {
    HString text;
    errorText_.printf("Invalid host or port: %s\n", address_.toString(text).text());
    return 0;
  }
  connection_ = std::make_unique<HSocket>(&errorText_);
  connection_->setTimeout(timeoutMs_);
  if (!connection_->connect(address_.host().text(), address_.port())) {
    dropConnection();
    return 0;
  }
  HString request = requestText(address_);
  if (connection_->send(request.text(), request.length()) < request.length()) return 0;
  return readHead() ? 1 : 0;
}

bool HHttpStream::readHead() {
  std::vector<char> head;
  int end = -1;
  bool closed = false;
  int wanted = kFirstReceive;
  // Where the current line starts and how far the scan for the empty line
  // has come, so a head arriving byte by byte is still scanned once.
  std::size_t lineStart = 0;
  std::size_t scanned = 0;
  while (end < 0 && static_cast<int>(head.size()) < kMaxHeadBytes) {
    std::size_t used = head.size();
    int room = std::min(wanted, kMaxHeadBytes - static_cast<int>(used));
    head.resize(used + static_cast<std::size_t>(room));
    int received = connection_->receive(head.data() + used, room);
    head.resize(used + static_cast<std::size_t>(received > 0 ? received : 0));
    if (received <= 0) {
      closed = true;
      break;
    }
    // The last byte is left for the next round: a CR at the end of one receive may pair with an LF
    // at the start of the next.
    for (; scanned + 1 < head.size(); ++scanned) {
      if (head[scanned] != '\r' || head[scanned + 1] != '\n') continue;
      if (scanned == lineStart) {
        end = static_cast<int>(scanned + 2);
        break;
      }
      lineStart = scanned + 2;
      ++scanned;
    }
    wanted = kFirstReceive * 4;
  }
  if (end < 0 && !closed) {
    dropConnection();
    errorText_.printf("Error: the answer's head is longer than %d bytes\n", kMaxHeadBytes);
    return false;
  }
  int headLength = parseHead(head.data(), static_cast<int>(head.size()), response_);
  // Comes before the check for a cut-off head, so an answer with another status is reported by
  // that status even when its head is incomplete. With no complete line at all, the status is 0
  // and the reason "unknown".
  if (response_.status != kStatusOk) {
    dropConnection();
    errorText_.printf("Error: %d (%s)", response_.status, response_.reason.text());
    return false;
  }
  if (end < 0) {
    dropConnection();
    errorText_.write("Error: the connection closed inside the answer's head\n");
    return false;
  }
  if (response_.badLength) {
    dropConnection();
    errorText_.write("Error: the answer's Content-Length is not a length\n");
    return false;
  }
  // Both scans look for the same empty line, so headLength equals end here and what follows it is
  // body.
  pending_.assign(head.begin() + headLength, head.end());
  pendingStart_ = 0;
  if (response_.chunked) {
    bodyState_ = kChunkSize;
  } else if (response_.contentLength >= 0) {
    bodyState_ = kIdentity;
    remaining_ = response_.contentLength;
    // Bytes past the announced length belong to no body.
    if (static_cast<long long>(pending_.size()) > remaining_) pending_.resize(static_cast<std::size_t>(remaining_));
    if (remaining_ == 0) bodyState_ = kBodyDone;
  } else {
    bodyState_ = kUntilClose;
  }
  trailerBytes_ = 0;
  return true;
}

bool HHttpStream::receiveMore(int wanted) {
  if (!connection_) return false;
  // Both readers come here with nothing left pending, so the buffer starts over and a long body
  // does not pile up in it.
  if (pendingStart_ >= pending_.size()) {
    pending_.clear();
    pendingStart_ = 0;
  }
  std::size_t used = pending_.size();
  pending_.resize(used + static_cast<std::size_t>(wanted));
  int received = connection_->receive(pending_.data() + used, wanted);
  pending_.resize(used + static_cast<std::size_t>(received > 0 ? received : 0));
  return received > 0;
}

int HHttpStream::read(void* buffer, int count) {
  if (!buffer || count <= 0) return 0;
  char* out = static_cast<char*>(buffer);
  switch (bodyState_) {
    case kIdentity:
    case kUntilClose: return readIdentity(out, count);
    case kChunkSize:
    case kChunkData:
    case kChunkEnd:
    case kTrailer: return readChunked(out, count);
    default: return 0;
  }
}

int HHttpStream::readIdentity(char* out, int count) {
  // Capping count first keeps both the copy and the direct receive below inside the announced
  // length.
  if (bodyState_ == kIdentity && remaining_ < count) count = static_cast<int>(remaining_);
  int copied = std::min(count, pendingCount());
  if (copied > 0) {
    std::memcpy(out, pending_.data() + pendingStart_, static_cast<std::size_t>(copied));
    pendingStart_ += static_cast<std::size_t>(copied);
  }
  int wanted = count - copied;
  if (wanted > 0 && connection_) {
    int received = 0;
    // A large request goes straight to the caller's buffer: with 3000 bytes pending and a count of
    // 100000 in a longer body, 97000 are asked for at out + 3000.
    if (wanted >= kReceiveBlock) {
      received = connection_->receive(out + copied, wanted);
    } else {
      // Small reads are served from one larger receive.
      int block = kReceiveBlock;
      if (bodyState_ == kIdentity && remaining_ - copied < block) block = static_cast<int>(remaining_ - copied);
      if (receiveMore(block)) {
        received = std::min(wanted, pendingCount());
        std::memcpy(out + copied, pending_.data() + pendingStart_, static_cast<std::size_t>(received));
        pendingStart_ += static_cast<std::size_t>(received);
      }
    }
    if (received > 0) {
      copied += received;
    } else if (connection_->failed()) {
      fail(nullptr);
    } else if (bodyState_ == kIdentity) {
      // remaining_ is not yet lowered by copied: with 100 left and 40 copied the message says 60.
      fail("Error: the connection closed %d bytes before the end of the body\n", static_cast<int>(remaining_ - copied));
    } else {
      bodyState_ = kBodyDone;
    }
  }
  if (bodyState_ == kIdentity) {
    remaining_ -= copied;
    if (remaining_ == 0) bodyState_ = kBodyDone;
  }
  return copied;
}

// Appends to line up to the LF and drops one CR before it. A line cut by the end of pending_ stays
// in line for the next call, so the caller has to clear it after each whole line.
bool HHttpStream::takeLine(std::vector<char>& line) {
  while (pendingStart_ < pending_.size()) {
    char c = pending_[pendingStart_++];
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.push_back(c);
    if (static_cast<int>(line.size()) > kMaxChunkLine) {
      fail("Error: a chunk line is longer than %d bytes\n", kMaxChunkLine);
      return false;
    }
  }
  return false;
}

// "5\r\nhello\r\n0\r\n\r\n" runs through kChunkSize with 5, kChunkData, kChunkEnd at the line end
// after the data, kChunkSize with 0, and kTrailer, whose empty line gives kBodyDone. A caller
// whose count is just met by "hello" reaches that end in a later call, which returns 0.
int HHttpStream::readChunked(char* out, int count) {
  int copied = 0;
  // Each pass either uses pending bytes or receives once more; it stops as
  // soon as some body bytes are ready and nothing more is pending.
  while (copied < count && bodyState_ != kBodyDone && bodyState_ != kBodyFailed) {
    if (pendingCount() == 0) {
      if (copied > 0) break;
      if (!receiveMore(kReceiveBlock)) {
        if (connection_ && connection_->failed()) {
          fail(nullptr);
        } else {
          fail("Error: the connection closed inside a chunked body\n");
        }
        break;
      }
      continue;
    }
    if (bodyState_ == kChunkData) {
      int n = static_cast<int>(std::min<long long>(
          {remaining_, static_cast<long long>(count - copied), static_cast<long long>(pendingCount())}));
      std::memcpy(out + copied, pending_.data() + pendingStart_, static_cast<std::size_t>(n));
      pendingStart_ += static_cast<std::size_t>(n);
      copied += n;
      remaining_ -= n;
      if (remaining_ == 0) bodyState_ = kChunkEnd;
      continue;
    }
    // False can also mean a line that was too long; the loop condition then sees kBodyFailed and
    // stops.
    if (!takeLine(line_)) continue;
    std::string line(line_.begin(), line_.end());
    line_.clear();
    if (bodyState_ == kChunkSize) {
      long long size = 0;
      std::size_t i = 0;
      while (i < line.size() && isBlank(line[i])) ++i;
      std::size_t digits = 0;
      for (; i < line.size() && isHexDigit(line[i]); ++i, ++digits) {
        size = size * 16 + digitValue(line[i]);
        // Stopping here keeps size from overflowing on a long run of digits; the check below
        // refuses it. "1A" gives 1 * 16 + 10 = 26.
        if (size > INT_MAX) break;
      }
      while (i < line.size() && isBlank(line[i])) ++i;
      // Chunk extensions after ';' carry nothing this reader uses.
      if (digits == 0 || size > INT_MAX || (i < line.size() && line[i] != ';')) {
        fail("Error: bad chunk size line\n");
        break;
      }
      remaining_ = size;
      bodyState_ = size == 0 ? kTrailer : kChunkData;
    } else if (bodyState_ == kChunkEnd) {
      if (!line.empty()) {
        fail("Error: a chunk does not end where its size says\n");
        break;
      }
      bodyState_ = kChunkSize;
    } else {
      // The 2 stands for the line's CR LF. takeLine bounds each single line, this sum the trailer
      // as a whole.
      trailerBytes_ += static_cast<long long>(line.size()) + 2;
      if (line.empty()) {
        bodyState_ = kBodyDone;
      } else if (trailerBytes_ > kMaxTrailerBytes) {
        fail("Error: the trailer is longer than %d bytes\n", kMaxTrailerBytes);
        break;
      }
    }
  }
  return copied;
}
