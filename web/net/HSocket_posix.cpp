/*
 * Implements the platform functions of HSocket on POSIX sockets. Accepting, sending and receiving
 * first wait in poll through waitFor, which applies the time-out to descriptors that otherwise
 * block; connecting makes the descriptor non-blocking for a while to get the same effect. System
 * errors pass through winsockError, so HSocket can compare them with its own constants. Failures
 * leave the handle open, and closing it is up to the caller.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "web/net/HSocket.h"

namespace {
constexpr int kHostNameSize = 1024;
constexpr int kErrorTryAgain = 11002;
constexpr int kErrorWouldBlock = 10035;
constexpr int kErrorConnectionReset = 10054;
constexpr int kErrorNotConnected = 10057;
constexpr int kErrorAddressInUse = 10048;
constexpr int kErrorNotSocket = 10038;
// Interrupted waits are resumed this many times at most.
constexpr int kMaxInterruptions = 100;

// The Windows Sockets number of an errno value, so that texts and callers
// see the same codes on both platforms.
int winsockError(int error) {
  // An errno value without a case here comes back unchanged, so such a code is the platform's own
  // number and not one of Windows Sockets.
  switch (error) {
    case ECONNREFUSED: return HSocket::kErrorConnectionRefused;
    case ETIMEDOUT: return HSocket::kErrorTimedOut;
    case ECONNRESET:
    case EPIPE: return kErrorConnectionReset;
    case ENOTCONN: return kErrorNotConnected;
    case EADDRINUSE: return kErrorAddressInUse;
    case EBADF:
    case ENOTSOCK: return kErrorNotSocket;
    case EAGAIN: return kErrorWouldBlock;
    default: return error;
  }
}

sockaddr_in socketAddress(const std::uint8_t address[4], int port) {
  sockaddr_in a;
  std::memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  // The port needs converting to network byte order; the four address bytes are in that order
  // already and are copied as they stand.
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  std::memcpy(&a.sin_addr.s_addr, address, 4);
  return a;
}

// Waits until the socket is ready for the events; 1 ready, 0 timed out,
// -1 failed (error set). The wait as a whole lasts at most timeoutMs.
int waitFor(int fd, short events, int timeoutMs, int& error) {
  using Clock = std::chrono::steady_clock;
  // The end is fixed once, so an interruption does not extend the wait: with 30000 ms and a signal
  // after 12000, the next poll gets about 18000.
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  for (int attempt = 0; attempt < kMaxInterruptions; ++attempt) {
    // A negative value makes poll wait without limit, which is what a time-out of 0 or less asks
    // for.
    int wait = -1;
    if (timeoutMs > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      // Once the end has passed the wait must be 0, because a negative remainder would make poll
      // wait for ever.
      wait = left > 0 ? static_cast<int>(left < INT_MAX ? left : INT_MAX) : 0;
    }
    pollfd entry{fd, events, 0};
    int result = poll(&entry, 1, wait);
    // poll also counts an error or hang-up as ready; the socket call that follows, or SO_ERROR
    // after a connect, then gives the actual outcome.
    if (result > 0) return 1;
    if (result == 0) {
      error = HSocket::kErrorTimedOut;
      return 0;
    }
    if (errno != EINTR) {
      error = winsockError(errno);
      return -1;
    }
  }
  // Reached only when every attempt was interrupted; callers see this as a time-out.
  error = HSocket::kErrorTimedOut;
  return 0;
}

int fdOf(std::intptr_t handle) { return static_cast<int>(handle); }
}  // namespace

std::intptr_t HSocket::platformCreate(int& error) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) {
    error = winsockError(errno);
    return kNoHandle;
  }
  // A socket must not leak into programs that the process starts.
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

int HSocket::platformResolve(const char* host, std::uint8_t address[4], int& error) {
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int result = getaddrinfo(host, nullptr, &hints, &found);
  if (result != 0 || !found) {
    // A temporary name server failure gets its own code, so it is not shown as a host that does
    // not exist.
    error = result == EAI_AGAIN ? kErrorTryAgain : kErrorHostNotFound;
    if (found) freeaddrinfo(found);
    return 0;
  }
  // Only the four bytes of an IPv4 address are taken, whatever the entry
  // says its length is.
  const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  // The entry must be large enough for a sockaddr_in before its address field is read. The copy
  // also has to come before freeaddrinfo, which releases the memory behind ipv4.
  bool usable = found->ai_family == AF_INET && found->ai_addrlen >= sizeof(sockaddr_in);
  if (usable) std::memcpy(address, &ipv4->sin_addr.s_addr, 4);
  freeaddrinfo(found);
  if (!usable) error = kErrorHostNotFound;
  return usable ? 1 : 0;
}

int HSocket::platformConnect(std::intptr_t handle, const std::uint8_t address[4], int port, int timeoutMs, int& error) {
  int fd = fdOf(handle);
  sockaddr_in target = socketAddress(address, port);
  // Kept so that the descriptor can get its former mode back after the attempt.
  int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target);
  int ok = 1;
  if (result != 0) {
    // EINPROGRESS means that the connection is still being made and can be waited for; any other
    // error is final.
    if (errno != EINPROGRESS) {
      error = winsockError(errno);
      ok = 0;
    } else if (waitFor(fd, POLLOUT, timeoutMs, error) != 1) {
      ok = 0;
    } else {
      int pending = 0;
      socklen_t size = sizeof pending;
      // Being writable shows only that the attempt has ended. SO_ERROR tells how: 0 for connected,
      // or for instance ECONNREFUSED, which becomes 10061.
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &size) != 0) pending = errno;
      if (pending != 0) {
        error = winsockError(pending);
        ok = 0;
      }
    }
  }
  // Done after failure as well as success; later sends and receives expect the mode the descriptor
  // had before.
  fcntl(fd, F_SETFL, flags);
  return ok;
}

int HSocket::platformBindAndListen(std::intptr_t handle, const std::uint8_t* address, int port, int backlog,
                                   bool& bindFailed, int& error) {
  int fd = fdOf(handle);
  int reuse = 1;
  // Must come before bind to have an effect. It lets a restarted listener take its port while old
  // connections on it are still in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in local = socketAddress(address, port);
  bindFailed = ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0;
  // listen runs only after a successful bind, so errno belongs to the step that bindFailed points
  // to.
  if (bindFailed || ::listen(fd, backlog) != 0) {
    error = winsockError(errno);
    return 0;
  }
  return 1;
}

std::intptr_t HSocket::platformAccept(std::intptr_t handle, int timeoutMs, int& error) {
  int fd = fdOf(handle);
  if (waitFor(fd, POLLIN, timeoutMs, error) != 1) return kNoHandle;
  int accepted = ::accept(fd, nullptr, nullptr);
  if (accepted < 0) {
    error = winsockError(errno);
    return kNoHandle;
  }
  // The accepted descriptor does not inherit the close-on-exec flag of the listener, so it is set
  // again.
  fcntl(accepted, F_SETFD, FD_CLOEXEC);
  return accepted;
}

int HSocket::platformSend(std::intptr_t handle, const void* data, int length, int timeoutMs, int& error) {
  int fd = fdOf(handle);
  for (int attempt = 0; attempt < kMaxInterruptions; ++attempt) {
    // Each retry after an interrupted send waits with a fresh time-out.
    if (waitFor(fd, POLLOUT, timeoutMs, error) != 1) return -1;
    // Without MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE, which ends the
    // process by default.
    ssize_t sent = ::send(fd, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
    if (sent >= 0) return static_cast<int>(sent);
    if (errno != EINTR) break;
  }
  error = winsockError(errno);
  return -1;
}

int HSocket::platformReceive(std::intptr_t handle, void* buffer, int size, int timeoutMs, int& error) {
  int fd = fdOf(handle);
  for (int attempt = 0; attempt < kMaxInterruptions; ++attempt) {
    if (waitFor(fd, POLLIN, timeoutMs, error) != 1) return -1;
    ssize_t received = ::recv(fd, buffer, static_cast<std::size_t>(size), 0);
    // 0 means that the peer has closed its side, and counts as success here.
    if (received >= 0) return static_cast<int>(received);
    if (errno != EINTR) break;
  }
  error = winsockError(errno);
  return -1;
}

int HSocket::platformClose(std::intptr_t handle) {
  int fd = fdOf(handle);
  // Ends the connection even if another process still holds a copy of the descriptor. The result
  // is ignored, since a socket that never connected has nothing to shut down.
  shutdown(fd, SHUT_RDWR);
  return ::close(fd);
}

int HSocket::platformLocalPort(std::intptr_t handle) {
  sockaddr_in local;
  socklen_t size = sizeof local;
  // After listening on port 0, this is how the port that the system picked is found.
  if (getsockname(fdOf(handle), reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
  return ntohs(local.sin_port);
}

HString HSocket::platformHostName() {
  char name[kHostNameSize];
  if (gethostname(name, sizeof name) != 0) return HString();
  // A name that was cut to fit may come without its terminator.
  name[sizeof name - 1] = '\0';
  return HString(name);
}
