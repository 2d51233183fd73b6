#pragma once

#include <cstdint>
#include <memory>

#include "dbengine/sql/HSqlContext.h"
#include "foundation/grammar/HEarleyParser.h"

class HRelationManager;
class HSqlLexer;
class HStatementTreeCache;
struct HEngineOptions;
struct HSessionRecord;

// The base of the engine object of one open database file: what every
// statement of every connection shares. Beside the catalog and diagnostics
// of HSqlContext it holds the SQL lexer and parser, which it builds when it
// is constructed and owns, and, while a file is open, the engine's own root
// session that definition statements run in.
class HEngineSession : public HSqlContext {
 public:
  HEngineSession();
  virtual ~HEngineSession();
  HEngineSession(const HEngineSession&) = delete;
  HEngineSession& operator=(const HEngineSession&) = delete;

  HSqlLexer* lexer() const { return lexer_.get(); }
  void setLexer(HSqlLexer* lexer);
  HEarleyParser* parser() const { return parser_.get(); }
  void setParser(HEarleyParser* parser);
  // The parse trees of statements run before (see HStatementTreeCache).
  HStatementTreeCache& statementTrees() { return *statementTrees_; }

  // Takes the manager, deleting the one held before.
  void setRelationManager(HRelationManager* manager);
  HSessionRecord* rootSession() const { return root_.get(); }
  // Called after every operation: a transaction end that failed midway gave
  // the file's pages up, and the engine is closed from then on.
  void dropIfAbandoned();
  const HEngineOptions* options() const { return options_; }

 private:
  std::unique_ptr<HSqlLexer> lexer_;
  std::unique_ptr<HEarleyParser> parser_;
  std::unique_ptr<HStatementTreeCache> statementTrees_;
  const HEngineOptions* options_ = nullptr;

 protected:
  void setOptions(const HEngineOptions* options) { options_ = options; }
  std::unique_ptr<HSessionRecord> root_;
};
