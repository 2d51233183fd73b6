#include "dbengine/sql/HEngineSession.h"

#include <cstdarg>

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

void HEngineSession::say(const char* english, const char* russian, ...) {
  va_list args;
  va_start(args, russian);
  appendEngineMessage(messages_, english, russian, args);
  va_end(args);
}

int HEngineSession::fail(HEngineError code, const char* english, const char* russian, ...) {
  va_list args;
  va_start(args, russian);
  appendEngineMessage(messages_, english, russian, args);
  va_end(args);
  errorCode_ = code;
  return 0;
}

void HEngineSession::clearMessages() {
  messages_.reset();
  errorCode_ = 0;
  if (relationManager_) relationManager_->errorCode = 0;
}

void HEngineSession::settleErrorCode() {
  if (errorCode_ != 0) return;
  errorCode_ = relationManager_ && relationManager_->errorCode != 0 ? relationManager_->errorCode : kErrorFailed;
}

void HEngineSession::dropIfAbandoned() {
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
