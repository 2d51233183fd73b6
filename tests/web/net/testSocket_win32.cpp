/*
 * Implements the same socket layer on Winsock, with select bounding the waits of accept and
 * receive. SOCKET values are cast to the common handle type and back, and INVALID_SOCKET is
 * translated to kNoHandle. A test calls listenLoopback first, because that is where the socket
 * library is started.
 */
#include <winsock.h>

#include <cstring>

#include "tests/web/net/testSocket.h"
#include "web/net/HSocketLibrary.h"

namespace testnet {
namespace {
SOCKET sock(Handle h) { return static_cast<SOCKET>(h); }

bool readable(Handle h, int milliseconds) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(sock(h), &set);
  // The time is split into seconds and microseconds: 1250 ms becomes 1 s and 250000 µs.
  timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
  // Winsock ignores the first argument. A timeout gives 0 and an error -1, so neither counts as
  // readable.
  return select(0, &set, nullptr, nullptr, &limit) > 0;
}
}  // namespace

Handle listenLoopback(int& port) {
  // Winsock calls fail until the library is started; connectLoopback does not start it and relies
  // on this call.
  HSocketLibrary::start();
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) return kNoHandle;
  sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  // Port 0 lets the system choose, and getsockname fetches the choice after the bind.
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, 8) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    closesocket(s);
    return kNoHandle;
  }
  port = ntohs(address.sin_port);
  return static_cast<Handle>(s);
}

Handle connectLoopback(int port) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) return kNoHandle;
  sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<u_short>(port));
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    closesocket(s);
    return kNoHandle;
  }
  return static_cast<Handle>(s);
}

Handle acceptWithin(Handle listener, int milliseconds) {
  if (!readable(listener, milliseconds)) return kNoHandle;
  SOCKET s = accept(sock(listener), nullptr, nullptr);
  return s == INVALID_SOCKET ? kNoHandle : static_cast<Handle>(s);
}

bool sendAll(Handle socket, const void* data, int length) {
  const char* p = static_cast<const char*>(data);
  while (length > 0) {
    int sent = send(sock(socket), p, length, 0);
    // An error is negative, so one test covers it; a partial send moves on to the rest.
    if (sent <= 0) return false;
    p += sent;
    length -= sent;
  }
  return true;
}

int receiveWithin(Handle socket, void* buffer, int size, int milliseconds) {
  if (!readable(socket, milliseconds)) return -1;
  int received = recv(sock(socket), static_cast<char*>(buffer), size, 0);
  // 0 passes through as the peer's orderly end, apart from the -1 of an error.
  return received == SOCKET_ERROR ? -1 : received;
}

void closeGracefully(Handle socket) {
  // 1 ends only the sending direction, so the peer reads the remaining data and then the end.
  shutdown(sock(socket), 1);
  closesocket(sock(socket));
}

void closeWithReset(Handle socket) {
  // On with zero seconds: closesocket then aborts the connection with a reset, provided the option
  // is set first.
  linger option{1, 0};
  setsockopt(sock(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&option), sizeof option);
  closesocket(sock(socket));
}
}  // namespace testnet
