/*
 * Gives an engine its SQL lexer, parser and tree cache on top of the diagnostics and relation
 * manager inherited from HSqlContext. The cache has to exist before the two build calls, because
 * replacing a lexer or parser empties it.
 */
#include "dbengine/sql/HEngineSession.h"

#include "dbengine/sql/parse/HSqlLexer.h"
#include "dbengine/sql/parse/HStatementTreeCache.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"

HEngineSession::HEngineSession() : statementTrees_(std::make_unique<HStatementTreeCache>()) {
  buildSqlLexer(*this);
  buildSqlGrammar(*this);
}

HEngineSession::~HEngineSession() = default;

void HEngineSession::dropIfAbandoned() {
  // A manager that is still open is left alone, as is an engine that has none, so calling this
  // repeatedly is harmless.
  if (relationManager_ && !relationManager_->isOpen()) {
    relationManager_.reset();
    root_.reset();
  }
}

void HEngineSession::setLexer(HSqlLexer* lexer) {
  statementTrees_->clear();
  lexer_.reset(lexer);
}

void HEngineSession::setParser(HEarleyParser* parser) {
  statementTrees_->clear();
  parser_.reset(parser);
}

void HEngineSession::setRelationManager(HRelationManager* manager) { relationManager_.reset(manager); }
