#pragma once

#include <cstdint>
#include <memory>

#include "dbengine/storage/engineErrors.h"
#include "foundation/grammar/HEarleyParser.h"
#include "foundation/text/HStringBuilder.h"

class HRelationManager;
class HSqlLexer;
class HStatementTreeCache;
struct HEngineOptions;
struct HSessionRecord;

// The base of the engine object of one open database file: what every
// statement of every connection shares. It holds the message buffer and the
// error code of the last call, the SQL lexer and parser, which it builds
// when it is constructed and owns, and, while a file is open, its relation
// manager and the engine's own root session that definition statements run
// in.
class HEngineCore {
 public:
  HEngineCore();
  virtual ~HEngineCore();
  HEngineCore(const HEngineCore&) = delete;
  HEngineCore& operator=(const HEngineCore&) = delete;

  // Every message of the engine is appended here, in the order it arises.
  HStringBuilder& messages() { return messages_; }
  const char* errorText() const { return messages_.text(); }
  std::int32_t errorCode() const { return errorCode_; }
  void setErrorCode(std::int32_t code) { errorCode_ = code; }
  // The engine's message helpers (see engineErrors.h) on this buffer: say
  // appends a message, fail appends one, sets the code and returns 0.
  void say(const char* english, const char* russian, ...);
  int fail(HEngineError code, const char* english, const char* russian, ...);
  // Empties the message buffer and sets the error code to 0 (the relation
  // manager's too).
  void clearMessages();
  // After a failed call: the code the call set, else the one the storage
  // layers left, else 1.
  void settleErrorCode();

  HSqlLexer* lexer() const { return lexer_.get(); }
  void setLexer(HSqlLexer* lexer);
  HEarleyParser* parser() const { return parser_.get(); }
  void setParser(HEarleyParser* parser);
  // The parse trees of statements run before (see HStatementTreeCache).
  HStatementTreeCache& statementTrees() { return *statementTrees_; }

  // Null while no file is open (it failed to open, was closed, or a failed
  // transaction end gave its pages up).
  HRelationManager* relationManager() const { return relationManager_.get(); }
  // Takes the manager, deleting the one held before.
  void setRelationManager(HRelationManager* manager);
  HSessionRecord* rootSession() const { return root_.get(); }
  // Called after every operation: a transaction end that failed midway gave
  // the file's pages up, and the engine is closed from then on.
  void dropIfAbandoned();
  const HEngineOptions* options() const { return options_; }

 private:
  HStringBuilder messages_;
  std::int32_t errorCode_ = 0;
  std::unique_ptr<HSqlLexer> lexer_;
  std::unique_ptr<HEarleyParser> parser_;
  std::unique_ptr<HStatementTreeCache> statementTrees_;
  const HEngineOptions* options_ = nullptr;

 protected:
  void setOptions(const HEngineOptions* options) { options_ = options; }
  // After the message buffer, which the manager writes to until it goes.
  std::unique_ptr<HRelationManager> relationManager_;
  std::unique_ptr<HSessionRecord> root_;
};
