/*
 * Accepts loopback connections on one thread, reads each request head there, then hands the
 * connection to a player thread that carries out its script. The constructor starts the serving
 * thread only when the listener opened, and the destructor joins it before closing that listener.
 * Test and server share the list of requests, guarded by a mutex.
 */
#include "tests/web/net/ScriptedServer.h"

#include <chrono>

namespace {
constexpr int kMaxRequestBytes = 65536;
}  // namespace

ScriptedServer::ScriptedServer(std::vector<Script> scripts) : scripts_(std::move(scripts)) {
  listener_ = testnet::listenLoopback(port_);
  // Started last, so the thread finds port_ and scripts_ already set.
  if (listener_ != testnet::kNoHandle) thread_ = std::thread([this] { serve(); });
}

ScriptedServer::~ScriptedServer() {
  finish();
  if (listener_ != testnet::kNoHandle) testnet::closeGracefully(listener_);
}

void ScriptedServer::finish() {
  // A thread that never started or was already joined is not joinable, so finish() can be called
  // again, as the destructor does.
  if (thread_.joinable()) thread_.join();
}

bool ScriptedServer::resetsAreVisible() {
  int port = 0;
  testnet::Handle listener = testnet::listenLoopback(port);
  if (listener == testnet::kNoHandle) return false;
  testnet::Handle client = testnet::connectLoopback(port);
  testnet::Handle server = client == testnet::kNoHandle ? client : testnet::acceptWithin(listener, kAcceptWaitMs);
  bool visible = false;
  if (server != testnet::kNoHandle) {
    testnet::sendAll(server, "x", 1);
    // Gives the byte time to arrive, so that the reset follows data already delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    testnet::closeWithReset(server);
    char buffer[8];
    int n = testnet::receiveWithin(client, buffer, sizeof buffer, kRequestWaitMs);
    // The byte may come first; the reset shows on the receive after it.
    if (n > 0) n = testnet::receiveWithin(client, buffer, sizeof buffer, kRequestWaitMs);
    visible = n < 0;
  }
  if (client != testnet::kNoHandle) testnet::closeGracefully(client);
  testnet::closeGracefully(listener);
  return visible;
}

std::string ScriptedServer::address(const std::string& path) const {
  return "127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> ScriptedServer::requests() {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

void ScriptedServer::serve() {
  // Scripts go to connections in the order they are accepted; each plays
  // on a thread of its own, so a pause in one holds up no other.
  std::vector<std::thread> players;
  for (const Script& script : scripts_) {
    testnet::Handle connection = testnet::acceptWithin(listener_, kAcceptWaitMs);
    // A wait that runs out ends the accepting; scripts still left are not played.
    if (connection == testnet::kNoHandle) break;
    std::string request = readRequest(connection);
    {
      std::lock_guard<std::mutex> guard(lock_);
      // Recorded before the player starts, so a client that has its answer finds its request in
      // the list.
      requests_.push_back(request);
    }
    // The reference stays valid: scripts_ does not change while serving, and the players are
    // joined before serve() returns.
    players.emplace_back([connection, &script] { play(connection, script); });
  }
  for (std::thread& player : players) player.join();
}

std::string ScriptedServer::readRequest(testnet::Handle connection) {
  std::string request;
  char buffer[4096];
  // Searching the whole text finds a blank line split between two receives. The size is checked
  // before a receive, so the result can reach 65535 + 4096 bytes.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
    int n = testnet::receiveWithin(connection, buffer, sizeof buffer, kRequestWaitMs);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  return request;
}

void ScriptedServer::play(testnet::Handle connection, const Script& script) {
  bool open = true;
  for (const Step& step : script) {
    if (!open) break;
    switch (step.kind) {
      case Step::kSend:
        open = testnet::sendAll(connection, step.data.data(), static_cast<int>(step.data.size()));
        break;
      case Step::kSendBytewise:
        for (char c : step.data) {
          if (!(open = testnet::sendAll(connection, &c, 1))) break;
          // A head of 1000 bytes therefore takes at least 0.2 s.
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        break;
      case Step::kPause: std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds)); break;
      case Step::kReset:
        testnet::closeWithReset(connection);
        open = false;
        break;
      case Step::kClose:
        testnet::closeGracefully(connection);
        open = false;
        break;
    }
  }
  // Reset and close steps clear open, so their handle is not closed twice.
  if (open) testnet::closeGracefully(connection);
}
