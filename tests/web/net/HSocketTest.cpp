/*
 * Exercises the socket class against itself over loopback: a listener on a port chosen by the
 * system, clients that connect to it, and the texts that failures leave behind. Errors go into the
 * string builder handed to the constructor, or nowhere when that is null, and an accepted socket
 * shares its listener's. Calls that wait are bounded by setTimeout(), short where the test expects
 * the wait to run out and long where it expects an answer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/text/HLanguage.h"
#include "foundation/text/HStringBuilder.h"
#include "web/net/HSocket.h"
#include "web/net/HSocketLibrary.h"

namespace {
// A loopback port on which nothing listens: one the system gave out and
// that was closed again.
int unusedPort() {
  // The port is read while the probe still holds it; the probe goes away on return, which frees
  // the port for a connection that is to be refused.
  HSocket probe(nullptr);
  EXPECT_EQ(probe.listen(0, "127.0.0.1"), 1);
  return probe.localPort();
}
}  // namespace

TEST(HSocket, FailuresAreReportedInTheSinkAndLeaveNoHandle) {
  HStringBuilder errors;
  HSocket socket(&errors);
  // With a socket in existence the library is already started, and a further start() returns 0.
  EXPECT_TRUE(HSocketLibrary::started());
  EXPECT_EQ(HSocketLibrary::start(), 0);

  // Names under .invalid are reserved and do not resolve, so the lookup fails without depending on
  // a real host.
  EXPECT_EQ(socket.connect("nonexistent.invalid", 80), 0);
  EXPECT_STREQ(errors.text(), "Can't resolve name nonexistent.invalid, Host not found\n");
  EXPECT_FALSE(socket.isOpen());

  errors.reset();
  int port = unusedPort();
  EXPECT_EQ(socket.connect("127.0.0.1", port), 0);
  EXPECT_STREQ(errors.text(), "Can't bind socket, Connection refused by remote host\n");
  EXPECT_FALSE(socket.isOpen());

  errors.reset();
  char buffer[4];
  // On a socket that is not open, sending and receiving return 0 and closing succeeds, all without
  // a message in the sink.
  EXPECT_EQ(socket.send("abc", 3), 0);
  EXPECT_EQ(socket.receive(buffer, sizeof buffer), 0);
  EXPECT_TRUE(socket.close());
  EXPECT_STREQ(errors.text(), "");
  EXPECT_EQ(socket.accept(), nullptr);
}

TEST(HSocket, ListensAcceptsAndCarriesBytesBothWays) {
  HStringBuilder errors;
  HSocket listener(&errors);
  listener.setTimeout(5000);
  ASSERT_EQ(listener.listen(0, "127.0.0.1"), 1) << errors.text();
  const int port = listener.localPort();
  ASSERT_GT(port, 0);

  std::string echoed;
  // The listener is already listening, so the client may connect before accept() is called. The
  // thread writes echoed, which is read only after join().
  std::thread client([&] {
    HSocket socket(nullptr);
    socket.setTimeout(5000);
    if (!socket.connect("localhost", port)) return;
    socket.send("ping", 4);
    char buffer[16];
    int n = socket.receive(buffer, sizeof buffer);
    // A negative count would turn into a huge size, so a failed receive is taken as no bytes.
    echoed.assign(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
    EXPECT_TRUE(socket.close());
  });
  std::unique_ptr<HSocket> accepted(listener.accept());
  ASSERT_NE(accepted, nullptr) << errors.text();
  EXPECT_EQ(accepted->errorSink(), &errors);
  char buffer[16];
  std::string received;
  // TCP keeps no message borders: the 4 bytes may come in up to four pieces.
  for (int i = 0; i < 4 && received.size() < 4; ++i) {
    int n = accepted->receive(buffer, sizeof buffer);
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(received, "ping");
  EXPECT_EQ(accepted->send("pong", 4), 4);
  client.join();
  EXPECT_EQ(echoed, "pong");
  // The client has closed by now. An orderly end gives 0 as a time-out does, and failed() tells
  // the two apart.
  EXPECT_EQ(accepted->receive(buffer, sizeof buffer), 0);
  EXPECT_FALSE(accepted->failed());
  EXPECT_STREQ(errors.text(), "");
}

TEST(HSocket, WaitsEndAfterTheTimeOut) {
  HStringBuilder errors;
  HSocket listener(&errors);
  listener.setTimeout(200);
  ASSERT_EQ(listener.listen(0, "127.0.0.1"), 1);
  EXPECT_EQ(listener.accept(), nullptr);
  EXPECT_STREQ(errors.text(), "Can't accept socket, error 10060\n");
  // A time-out in accept() leaves the listener usable, and the next part relies on that.
  EXPECT_TRUE(listener.isOpen());

  // A peer that connects and says nothing.
  HStringBuilder clientErrors;
  HSocket client(&clientErrors);
  client.setTimeout(5000);
  ASSERT_EQ(client.connect("127.0.0.1", listener.localPort()), 1);
  listener.setTimeout(5000);
  // Held until the end of the test, so that the client waits on an open connection and does not
  // see a close.
  std::unique_ptr<HSocket> silent(listener.accept());
  ASSERT_NE(silent, nullptr);
  client.setTimeout(200);
  char buffer[8];
  EXPECT_EQ(client.receive(buffer, sizeof buffer), 0);
  EXPECT_TRUE(client.failed());
  EXPECT_STREQ(clientErrors.text(), "Can't receive from server, error 10060\n");
}

TEST(HSocket, AConnectThatIsNeverAnsweredEndsAfterTheTimeOut) {
  // A listener that accepts nobody: once its queue is full, the system
  // leaves further connection requests unanswered.
  HSocket listener(nullptr);
  ASSERT_EQ(listener.listen(0, "127.0.0.1"), 1);
  // Keeps the earlier clients alive, since closing them could make room in the queue. The loop
  // stops at the first failure, so the last client is the one that timed out.
  std::vector<std::unique_ptr<HSocket>> clients;
  HStringBuilder errors;
  bool timedOut = false;
  for (int i = 0; i < 20 && !timedOut; ++i) {
    errors.reset();
    clients.push_back(std::make_unique<HSocket>(&errors));
    clients.back()->setTimeout(300);
    timedOut = clients.back()->connect("127.0.0.1", listener.localPort()) == 0;
  }
  ASSERT_TRUE(timedOut);
  EXPECT_STREQ(errors.text(), "Can't bind socket, error 10060\n");
  EXPECT_FALSE(clients.back()->isOpen());
}

TEST(HSocket, ResolutionAndErrorTextsFollowTheInterfaceLanguage) {
  // The language is shared by the whole program. The texts are copied while Russian is set, and
  // the previous language is put back for the tests that follow.
  HLanguage* previous = currentLanguage();
  setCurrentLanguage(findLanguage("RUSSIAN"));
  HStringBuilder errors;
  HSocket socket(&errors);
  EXPECT_EQ(socket.connect("nonexistent.invalid", 80), 0);
  std::string russian = errors.text();
  std::string refused = HSocket::socketErrorText(10061).text();
  std::string other = HSocket::socketErrorText(10054).text();
  setCurrentLanguage(previous);
  EXPECT_EQ(russian, "Невозможно определить адрес nonexistent.invalid, Сервер не найден\n");
  EXPECT_EQ(refused, "В соединении отказано удаленным компьютером");
  EXPECT_EQ(other, "ошибка 10054");
}

TEST(HSocket, ErrorTextsAndHostName) {
  EXPECT_STREQ(HSocket::socketErrorText(10061).text(), "Connection refused by remote host");
  EXPECT_STREQ(HSocket::socketErrorText(11001).text(), "Host not found");
  // A code without a text of its own falls back to the word for error and the number.
  EXPECT_STREQ(HSocket::socketErrorText(10054).text(), "error 10054");
  EXPECT_GT(HSocket::hostName().length(), 0);
}
