/*
 * Implements the platform functions of HSocket on Windows Sockets 1.1. Accepting, sending and
 * receiving first wait in select through waitFor, which gives blocking sockets a time-out;
 * connecting switches the socket to non-blocking for as long as the attempt lasts. Error codes
 * come straight from WSAGetLastError and need no translation, because HSocket uses the same
 * numbering. Failures leave the handle open for the caller to close.
 */
#include <winsock.h>

#include <cstring>

#include "web/net/HSocket.h"

namespace {
constexpr int kHostNameSize = 1024;
// The argument of shutdown that ends both sending and receiving.
constexpr int kShutdownBoth = 2;

SOCKET socketOf(std::intptr_t handle) { return static_cast<SOCKET>(handle); }

sockaddr_in socketAddress(const std::uint8_t address[4], int port) {
  sockaddr_in a;
  std::memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<u_short>(port));
  std::memcpy(&a.sin_addr.s_addr, address, 4);
  return a;
}

// Waits until the socket can be read (or accepted from), or written (or a
// connect has ended); 1 ready, 0 timed out, -1 failed (error set).
int waitFor(SOCKET s, bool forWriting, int timeoutMs, int& error) {
  fd_set ready;
  fd_set failed;
  FD_ZERO(&ready);
  FD_ZERO(&failed);
  FD_SET(s, &ready);
  // Windows reports a failed connect in the exception set and not as writable. Without this set, a
  // refused connection would be noticed only when the time-out ran out.
  FD_SET(s, &failed);
  timeval limit;
  // select takes seconds and microseconds apart: 1500 ms becomes 1 s and 500000 microseconds.
  limit.tv_sec = timeoutMs / 1000;
  limit.tv_usec = (timeoutMs % 1000) * 1000;
  // Windows ignores the first argument. A null limit waits without end, which is what a time-out
  // of 0 or less asks for.
  int result = select(0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr, forWriting ? &failed : nullptr,
                      timeoutMs > 0 ? &limit : nullptr);
  if (result == SOCKET_ERROR) {
    error = WSAGetLastError();
    return -1;
  }
  if (result == 0) {
    error = HSocket::kErrorTimedOut;
    return 0;
  }
  // Also reached when only the exception set fired, so after a connect the caller still has to
  // read SO_ERROR.
  return 1;
}
}  // namespace

std::intptr_t HSocket::platformCreate(int& error) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) {
    error = WSAGetLastError();
    return kNoHandle;
  }
  return static_cast<std::intptr_t>(s);
}

int HSocket::platformResolve(const char* host, std::uint8_t address[4], int& error) {
  hostent* entry = gethostbyname(host);
  if (!entry) {
    error = WSAGetLastError();
    return 0;
  }
  // The address list ends with a null pointer, so a null first entry means that there is no
  // address to copy.
  if (entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0]) {
    error = kErrorHostNotFound;
    return 0;
  }
  // Only the four bytes of an IPv4 address are taken, whatever h_length
  // says; a shorter entry leaves the rest zero.
  std::memset(address, 0, 4);
  // Keeps the copy within 0 to 4 bytes: a length of 16 gives 4, and a negative one gives 0 instead
  // of a huge size after the cast.
  int length = entry->h_length < 4 ? (entry->h_length > 0 ? entry->h_length : 0) : 4;
  std::memcpy(address, entry->h_addr_list[0], static_cast<std::size_t>(length));
  return 1;
}

int HSocket::platformConnect(std::intptr_t handle, const std::uint8_t address[4], int port, int timeoutMs, int& error) {
  SOCKET s = socketOf(handle);
  sockaddr_in target = socketAddress(address, port);
  // A blocking connect would last as long as the system likes; in non-blocking mode it returns at
  // once and waitFor can limit the wait.
  u_long nonBlocking = 1;
  ioctlsocket(s, FIONBIO, &nonBlocking);
  int ok = 1;
  if (::connect(s, reinterpret_cast<const sockaddr*>(&target), sizeof target) == SOCKET_ERROR) {
    int code = WSAGetLastError();
    // This code means that the attempt is under way, as EINPROGRESS does on POSIX; any other one
    // is final.
    if (code != WSAEWOULDBLOCK) {
      error = code;
      ok = 0;
    } else if (waitFor(s, true, timeoutMs, error) != 1) {
      ok = 0;
    } else {
      int pending = 0;
      int size = sizeof pending;
      // waitFor answers 1 for a refused connection as well as for a made one, and the pending
      // error tells them apart: 0 is connected, 10061 is refused.
      if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&pending), &size) == SOCKET_ERROR) {
        pending = WSAGetLastError();
      }
      if (pending != 0) {
        error = pending;
        ok = 0;
      }
    }
  }
  // Back to blocking mode whatever the outcome, as sending and receiving rely on it after their
  // wait.
  u_long blocking = 0;
  ioctlsocket(s, FIONBIO, &blocking);
  return ok;
}

int HSocket::platformBindAndListen(std::intptr_t handle, const std::uint8_t* address, int port, int backlog,
                                   bool& bindFailed, int& error) {
  SOCKET s = socketOf(handle);
  int reuse = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof reuse);
  sockaddr_in local = socketAddress(address, port);
  bindFailed = ::bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR;
  // listen is skipped when bind has failed, so the last error still belongs to bind.
  if (bindFailed || ::listen(s, backlog) == SOCKET_ERROR) {
    error = WSAGetLastError();
    return 0;
  }
  return 1;
}

std::intptr_t HSocket::platformAccept(std::intptr_t handle, int timeoutMs, int& error) {
  SOCKET s = socketOf(handle);
  // The accept below blocks and has no time-out of its own, so the limit is applied here. The code
  // that waitFor sets lets HSocket keep its listener after a time-out.
  if (waitFor(s, false, timeoutMs, error) != 1) return kNoHandle;
  SOCKET accepted = ::accept(s, nullptr, nullptr);
  if (accepted == INVALID_SOCKET) {
    error = WSAGetLastError();
    return kNoHandle;
  }
  return static_cast<std::intptr_t>(accepted);
}

int HSocket::platformSend(std::intptr_t handle, const void* data, int length, int timeoutMs, int& error) {
  SOCKET s = socketOf(handle);
  if (waitFor(s, true, timeoutMs, error) != 1) return -1;
  // Can take fewer bytes than length; the count goes back to the caller, and nothing here sends
  // the remainder.
  int sent = ::send(s, static_cast<const char*>(data), length, 0);
  if (sent == SOCKET_ERROR) {
    error = WSAGetLastError();
    return -1;
  }
  return sent;
}

int HSocket::platformReceive(std::intptr_t handle, void* buffer, int size, int timeoutMs, int& error) {
  SOCKET s = socketOf(handle);
  if (waitFor(s, false, timeoutMs, error) != 1) return -1;
  // 0 means that the peer has closed the connection, and is passed on as success.
  int received = ::recv(s, static_cast<char*>(buffer), size, 0);
  if (received == SOCKET_ERROR) {
    error = WSAGetLastError();
    return -1;
  }
  return received;
}

int HSocket::platformClose(std::intptr_t handle) {
  SOCKET s = socketOf(handle);
  // The result is ignored: a listening or unconnected socket has no connection to shut down, and
  // must be closed all the same.
  shutdown(s, kShutdownBoth);
  return closesocket(s) == 0 ? 0 : -1;
}

int HSocket::platformLocalPort(std::intptr_t handle) {
  sockaddr_in local;
  int size = sizeof local;
  // After listening on port 0, this gives the port that the system chose.
  if (getsockname(socketOf(handle), reinterpret_cast<sockaddr*>(&local), &size) == SOCKET_ERROR) return 0;
  return ntohs(local.sin_port);
}

HString HSocket::platformHostName() {
  char name[kHostNameSize];
  if (gethostname(name, sizeof name) == SOCKET_ERROR) return HString();
  // Ends the text even if the name filled the whole array.
  name[sizeof name - 1] = '\0';
  return HString(name);
}
