#pragma once

#include <cstdint>

#include "foundation/text/HString.h"

class HTextSink;

// A blocking TCP stream socket: connect, send, receive and close, and a
// listening side. Every failure writes one line into the error sink (when
// there is one) and answers 0, false or null; the socket stays usable for a
// new connect or listen. Connecting, accepting, sending and receiving wait
// at most the time-out, so a silent peer cannot block a caller for ever.
class HSocket {
 public:
  // Last-error codes, as Windows Sockets numbers them on every platform.
  static constexpr int kErrorTimedOut = 10060;
  static constexpr int kErrorConnectionRefused = 10061;
  static constexpr int kErrorHostNotFound = 11001;

  static constexpr int kDefaultTimeoutMs = 30000;
  static constexpr int kListenBacklog = 5;

  // The sink is not owned and may be null. Starts the sockets library; a
  // failed start is written to the sink and later calls fail.
  explicit HSocket(HTextSink* errors);
  ~HSocket();
  HSocket(const HSocket&) = delete;
  HSocket& operator=(const HSocket&) = delete;

  // 1 when connected to the host's first IPv4 address and the port.
  int connect(const char* host, int port);
  // 1 when listening on the port (0: one the system picks, see localPort)
  // of the local address, or of every local address for null.
  int listen(int port, const char* localAddress = nullptr);
  // A new socket for the next connection, same sink and time-out, owned by
  // the caller; null on failure or when none came within the time-out.
  HSocket* accept();
  // The bytes that one send call took; 0 without a socket or on error.
  int send(const void* data, int length);
  // The bytes that one receive call gave, 0 when the peer has closed; 0
  // without a socket or on error (then failed() is true).
  int receive(void* buffer, int size);
  // Shuts the connection down both ways and closes it; true when there was
  // no socket or closing succeeded. The socket has no handle afterwards.
  bool close();

  // Milliseconds each wait may last; 0 or less waits without limit.
  void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
  int timeout() const { return timeoutMs_; }
  bool isOpen() const { return handle_ != kNoHandle; }
  // True when the last receive failed (as against the peer closing).
  bool failed() const { return failed_; }
  // The port the socket is bound to; 0 when there is none.
  int localPort() const;
  HTextSink* errorSink() const { return errors_; }

  // The local host name; empty on failure.
  static HString hostName();
  // The text of a last-error code in the current language.
  static HString socketErrorText(int error);

 private:
  static constexpr std::intptr_t kNoHandle = -1;

  HSocket(HTextSink* errors, std::intptr_t handle, int timeoutMs);
  void report(const char* format, int value);
  void reportText(const char* format, int error);
  void drop();

  // The platform seam: HSocket_win32.cpp and HSocket_posix.cpp. Failing
  // calls give -1 (or kNoHandle) and the last-error code in error.
  static std::intptr_t platformCreate(int& error);
  static int platformResolve(const char* host, std::uint8_t address[4], int& error);
  static int platformConnect(std::intptr_t handle, const std::uint8_t address[4], int port, int timeoutMs, int& error);
  static int platformBindAndListen(std::intptr_t handle, const std::uint8_t* address, int port, int backlog,
                                   bool& bindFailed, int& error);
  static std::intptr_t platformAccept(std::intptr_t handle, int timeoutMs, int& error);
  static int platformSend(std::intptr_t handle, const void* data, int length, int timeoutMs, int& error);
  static int platformReceive(std::intptr_t handle, void* buffer, int size, int timeoutMs, int& error);
  static int platformClose(std::intptr_t handle);
  static int platformLocalPort(std::intptr_t handle);
  static HString platformHostName();

  HTextSink* errors_;
  std::intptr_t handle_ = kNoHandle;
  int timeoutMs_ = kDefaultTimeoutMs;
  bool failed_ = false;
};
