#include "dbengine/sql/HEngineCore.h"

#include <cstdarg>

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

void HEngineCore::say(const char* english, const char* russian, ...) {
  va_list args;
  va_start(args, russian);
  appendEngineMessage(messages_, english, russian, args);
  va_end(args);
}

int HEngineCore::fail(HEngineError code, const char* english, const char* russian, ...) {
  va_list args;
  va_start(args, russian);
  appendEngineMessage(messages_, english, russian, args);
  va_end(args);
  errorCode_ = code;
  return 0;
}

void HEngineCore::clearMessages() {
  messages_.reset();
  errorCode_ = 0;
  if (relationManager_) relationManager_->errorCode = 0;
}

void HEngineCore::settleErrorCode() {
  if (errorCode_ != 0) return;
  errorCode_ = relationManager_ && relationManager_->errorCode != 0 ? relationManager_->errorCode : kErrorFailed;
}

void HEngineCore::dropIfAbandoned() {
  if (relationManager_ && !relationManager_->isOpen()) {
    relationManager_.reset();
    root_.reset();
  }
}

void HEngineCore::setLexer(HSqlLexer* lexer) {
  statementTrees_->clear();
  lexer_.reset(lexer);
}

void HEngineCore::setParser(HEarleyParser* parser) {
  statementTrees_->clear();
  parser_.reset(parser);
}

void HEngineCore::setRelationManager(HRelationManager* manager) { relationManager_.reset(manager); }
