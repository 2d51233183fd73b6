#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/web/net/testSocket.h"

// A loopback HTTP server that plays one script per connection, for what a
// real server will not do on demand: heads cut into single bytes, chunked
// framing, resets, silence, bad status lines. It serves at most as many
// connections as it has scripts, waits at most kAcceptWaitMs for each, and
// every step is bounded, so a test can never hang on it.
class ScriptedServer {
 public:
  static constexpr int kAcceptWaitMs = 5000;
  static constexpr int kRequestWaitMs = 5000;

  struct Step {
    enum Kind { kSend, kSendBytewise, kPause, kReset, kClose } kind;
    std::string data;
    int milliseconds = 0;
  };
  using Script = std::vector<Step>;

  static Step send(std::string data) { return {Step::kSend, std::move(data), 0}; }
  static Step sendBytewise(std::string data) { return {Step::kSendBytewise, std::move(data), 0}; }
  static Step pause(int milliseconds) { return {Step::kPause, std::string(), milliseconds}; }
  static Step reset() { return {Step::kReset, std::string(), 0}; }
  static Step close() { return {Step::kClose, std::string(), 0}; }

  explicit ScriptedServer(std::vector<Script> scripts);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // Whether a reset by this process's sockets reaches a peer as a failed
  // receive; under Wine it can arrive as an orderly end.
  static bool resetsAreVisible();

  int port() const { return port_; }
  // "127.0.0.1:<port><path>", the rest of an http URL.
  std::string address(const std::string& path) const;
  // The requests received so far, in order.
  std::vector<std::string> requests();
  // Waits for the scripts to end (bounded by the server's own limits).
  void finish();

 private:
  void serve();
  static std::string readRequest(testnet::Handle connection);
  static void play(testnet::Handle connection, const Script& script);

  std::vector<Script> scripts_;
  testnet::Handle listener_ = testnet::kNoHandle;
  int port_ = 0;
  std::mutex lock_;
  std::vector<std::string> requests_;
  std::thread thread_;
};
