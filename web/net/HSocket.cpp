/*
 * Holds the platform-independent half of a blocking TCP socket: it checks arguments, tracks the
 * one handle the object owns, and writes failed connects, listens, accepts and transfers to the
 * error sink. The system calls sit behind static platform functions that take the handle and give
 * back a last-error code. handle_ is the shared state: connect and listen fill it, accept, send
 * and receive need it, and drop or close sets it back to kNoHandle. An accepted connection becomes
 * a separate HSocket with a handle of its own.
 */
#include "web/net/HSocket.h"

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/HTextSink.h"
#include "foundation/text/langText.h"
#include "web/net/HSocketLibrary.h"

namespace {
constexpr int kMaxPort = 65535;
}  // namespace

HSocket::HSocket(HTextSink* errors) : errors_(errors) {
  // Every socket made this way asks for the start; once the library runs, the call just answers 0.
  // A failure does not stop construction, it only leaves a line in the sink.
  int result = HSocketLibrary::start();
  if (result != 0) report("Can't initialize, error %d\n", result);
}

// Wraps a handle that accept has already obtained. The listener it came from has asked for the
// library start, so that is not repeated here.
HSocket::HSocket(HTextSink* errors, std::intptr_t handle, int timeoutMs)
    : errors_(errors), handle_(handle), timeoutMs_(timeoutMs) {}

HSocket::~HSocket() { close(); }

void HSocket::report(const char* format, int value) {
  if (errors_) errors_->printf(format, value);
}

void HSocket::reportText(const char* format, int error) {
  // The temporary HString lives until the end of the full expression, so its text stays valid
  // while printf reads it.
  if (errors_) errors_->printf(format, socketErrorText(error).text());
}

// Does not test the handle, so callers must hold an open one; the result of closing is ignored
// because the caller is already giving the socket up.
void HSocket::drop() {
  platformClose(handle_);
  handle_ = kNoHandle;
}

int HSocket::connect(const char* host, int port) {
  // The old connection goes before the arguments are checked, so after any failed connect the
  // socket is closed, even when only the host or port was bad.
  if (isOpen()) drop();
  failed_ = false;
  int error = 0;
  std::uint8_t address[4] = {0, 0, 0, 0};
  if (!host || !*host || !platformResolve(host, address, error)) {
    if (!host || !*host) error = kErrorHostNotFound;
    if (errors_) {
      errors_->printf(langText("Can't resolve name %s, %s\n", "Невозможно определить адрес %s, %s\n"), host ? host : "",
                      socketErrorText(error).text());
    }
    return 0;
  }
  // Port 0 is refused here although listen takes it. 65536 must be stopped too: cut to 16 bits for
  // the socket address it would turn into 0.
  if (port < 1 || port > kMaxPort) {
    report("Can't connect to port %d\n", port);
    return 0;
  }
  std::intptr_t handle = platformCreate(error);
  if (handle == kNoHandle) {
    report("Can't create socket, error %d\n", error);
    return 0;
  }
  // Stored before connecting, so that drop can close it when the connection fails.
  handle_ = handle;
  if (!platformConnect(handle_, address, port, timeoutMs_, error)) {
    reportText("Can't bind socket, %s\n", error);
    drop();
    return 0;
  }
  return 1;
}

int HSocket::listen(int port, const char* localAddress) {
  if (port < 0 || port > kMaxPort) {
    report("Can't listen on port %d\n", port);
    return 0;
  }
  int error = 0;
  std::uint8_t address[4] = {0, 0, 0, 0};
  if (localAddress && !platformResolve(localAddress, address, error)) {
    if (errors_) {
      errors_->printf(langText("Can't resolve name %s, %s\n", "Невозможно определить адрес %s, %s\n"), localAddress,
                      socketErrorText(error).text());
    }
    return 0;
  }
  if (!isOpen()) {
    std::intptr_t handle = platformCreate(error);
    if (handle == kNoHandle) {
      report("Can't create socket, error %d\n", error);
      return 0;
    }
    handle_ = handle;
  }
  // Tells which of the two steps inside the platform call failed, and so picks the message.
  bool bindFailed = false;
  if (!platformBindAndListen(handle_, address, port, kListenBacklog, bindFailed, error)) {
    reportText(bindFailed ? "Can't bind socket, %s\n" : "Can't listen socket, %s\n", error);
    drop();
    return 0;
  }
  return 1;
}

HSocket* HSocket::accept() {
  if (!isOpen()) return nullptr;
  int error = 0;
  std::intptr_t handle = platformAccept(handle_, timeoutMs_, error);
  if (handle == kNoHandle) {
    reportText("Can't accept socket, %s\n", error);
    // A time-out leaves the listener as it is: nothing went wrong with it.
    if (error != kErrorTimedOut) drop();
    return nullptr;
  }
  return new HSocket(errors_, handle, timeoutMs_);
}

int HSocket::send(const void* data, int length) {
  if (!isOpen() || length <= 0) return 0;
  int error = 0;
  // A short count is passed on as it is: if the system takes 600 of 1000 bytes, the caller gets
  // 600 and must send the other 400 itself.
  int sent = platformSend(handle_, data, length, timeoutMs_, error);
  if (sent < 0) {
    report("Can't send, error %d\n", error);
    return 0;
  }
  return sent;
}

int HSocket::receive(void* buffer, int size) {
  failed_ = false;
  if (!isOpen() || size <= 0) return 0;
  int error = 0;
  int received = platformReceive(handle_, buffer, size, timeoutMs_, error);
  if (received < 0) {
    // A peer that closes also gives 0, so this flag is what tells an error, a time-out included,
    // from the end of the stream.
    failed_ = true;
    report("Can't receive from server, error %d\n", error);
    return 0;
  }
  return received;
}

bool HSocket::close() {
  if (!isOpen()) return true;
  int result = platformClose(handle_);
  // Forgotten even when closing failed, so the destructor cannot close the same number again after
  // the system has given it to something else.
  handle_ = kNoHandle;
  return result == 0;
}

int HSocket::localPort() const { return isOpen() ? platformLocalPort(handle_) : 0; }

HString HSocket::hostName() {
  // Callers may ask for the name before any HSocket exists, and Windows answers gethostname only
  // after the library has started.
  HSocketLibrary::start();
  return platformHostName();
}

HString HSocket::socketErrorText(int error) {
  if (error == kErrorConnectionRefused) {
    return HString(langText("Connection refused by remote host", "В соединении отказано удаленным компьютером"));
  }
  if (error == kErrorHostNotFound) return HString(langText("Host not found", "Сервер не найден"));
  HStringBuilder builder;
  builder.printf(langText("error %d", "ошибка %d"), error);
  return builder.toString();
}
