/*
 * Sets up the SQL front end of an engine and manages the lifetime of its relation manager and root
 * session. The tree cache is created before the lexer and grammar are built, since setLexer and
 * setParser both dereference it.
 */
#include "dbengine/sql/HEngineCore.h"

#include "dbengine/sql/parse/HSqlLexer.h"
#include "dbengine/sql/parse/HStatementTreeCache.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"

HEngineCore::HEngineCore() : statementTrees_(std::make_unique<HStatementTreeCache>()) {
  buildSqlLexer(*this);
  buildSqlGrammar(*this);
}

HEngineCore::~HEngineCore() = default;

void HEngineCore::dropIfAbandoned() {
  if (relationManager_ && !relationManager_->isOpen()) {
    relationManager_.reset();
    root_.reset();
  }
}

void HEngineCore::setLexer(HSqlLexer* lexer) {
  // Cached trees were made with the lexer and parser in use until now, so they go before either is
  // replaced.
  statementTrees_->clear();
  lexer_.reset(lexer);
}

void HEngineCore::setParser(HEarleyParser* parser) {
  statementTrees_->clear();
  parser_.reset(parser);
}

void HEngineCore::setRelationManager(HRelationManager* manager) { relationManager_.reset(manager); }
