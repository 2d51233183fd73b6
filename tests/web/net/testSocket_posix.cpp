/*
 * Implements the tests' socket layer on POSIX sockets. Handles are file descriptors widened to the
 * common type, and poll bounds the waits of accept and receive. Failures become kNoHandle, false
 * or -1, and a socket that fails during setup is closed before returning.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "tests/web/net/testSocket.h"

namespace testnet {
namespace {
int fd(Handle h) { return static_cast<int>(h); }

bool ready(Handle h, short events, int milliseconds) {
  pollfd entry{fd(h), events, 0};
  // A timeout gives 0 and a failure -1; both count as not ready.
  return poll(&entry, 1, milliseconds) > 0;
}
}  // namespace

Handle listenLoopback(int& port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return kNoHandle;
  sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port is still 0 from the memset, which asks the system for a free one; getsockname then
  // reads back which it chose.
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, 8) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(s);
    return kNoHandle;
  }
  port = ntohs(address.sin_port);
  return s;
}

Handle connectLoopback(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return kNoHandle;
  sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(s);
    return kNoHandle;
  }
  return s;
}

Handle acceptWithin(Handle listener, int milliseconds) {
  // Waiting first keeps accept from blocking without limit when nobody connects.
  if (!ready(listener, POLLIN, milliseconds)) return kNoHandle;
  int s = accept(fd(listener), nullptr, nullptr);
  return s < 0 ? kNoHandle : s;
}

bool sendAll(Handle socket, const void* data, int length) {
  const char* p = static_cast<const char*>(data);
  while (length > 0) {
    // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would end
    // the test process.
    ssize_t sent = send(fd(socket), p, static_cast<std::size_t>(length), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    // send may take only part: after 300 of 1000 bytes the loop goes on with the remaining 700.
    p += sent;
    length -= static_cast<int>(sent);
  }
  return true;
}

int receiveWithin(Handle socket, void* buffer, int size, int milliseconds) {
  if (!ready(socket, POLLIN, milliseconds)) return -1;
  ssize_t received = recv(fd(socket), buffer, static_cast<std::size_t>(size), 0);
  return received < 0 ? -1 : static_cast<int>(received);
}

void closeGracefully(Handle socket) {
  shutdown(fd(socket), SHUT_WR);
  close(fd(socket));
}

void closeWithReset(Handle socket) {
  // Lingering switched on with zero seconds makes close drop unsent data and send RST, so the
  // option has to be set before the close.
  linger option{1, 0};
  setsockopt(fd(socket), SOL_SOCKET, SO_LINGER, &option, sizeof option);
  close(fd(socket));
}
}  // namespace testnet
