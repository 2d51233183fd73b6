#pragma once

#include <cstdint>

// A raw loopback socket layer of the tests' own, independent of the client
// under test, for the scripted server. Every wait is bounded.
namespace testnet {
using Handle = std::intptr_t;
constexpr Handle kNoHandle = -1;

// A listener on 127.0.0.1 and a port the system picks (written to port).
Handle listenLoopback(int& port);
// The next connection within the time, else kNoHandle.
Handle acceptWithin(Handle listener, int milliseconds);
// Sends every byte; false on failure.
bool sendAll(Handle socket, const void* data, int length);
// Bytes received within the time; 0 when the peer closed, -1 on failure or
// when nothing came in time.
int receiveWithin(Handle socket, void* buffer, int size, int milliseconds);
// A connection to 127.0.0.1 and the port, else kNoHandle.
Handle connectLoopback(int port);
// FIN after the data.
void closeGracefully(Handle socket);
// RST: the peer sees the connection reset, not an orderly end.
void closeWithReset(Handle socket);
}  // namespace testnet
