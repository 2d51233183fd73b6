/*
 * Looks up a statement's exact text and lends out its kept parse tree, parsing on a miss or when
 * the kept tree is already lent. A Lease holds inUse set for its lifetime, and its destructor
 * clears it. Before a kept tree is lent again, nodes whose text differs from the copy taken at the
 * first parse are reset.
 */
#include "dbengine/sql/parse/HStatementTreeCache.h"

#include <cstring>

#include "dbengine/sql/statements/sqlCommand.h"

namespace {

// Statements kept at most; a client runs a few kinds over and over.
constexpr std::size_t kMaxStatements = 128;

void collectTexts(HParseTree& node, std::vector<std::pair<HParseTree*, HString>>& texts) {
  texts.emplace_back(&node, node.text());
  for (int i = 0; i < node.childCount(); ++i) collectTexts(*node.child(i), texts);
}

bool sameText(const HString& a, const HString& b) {
  const char* x = a.text() ? a.text() : "";
  const char* y = b.text() ? b.text() : "";
  return x == y || std::strcmp(x, y) == 0;
}

}  // namespace

HStatementTreeCache::Lease::~Lease() {
  if (tree_) tree_->inUse = false;
}

HStatementTreeCache::Lease HStatementTreeCache::parse(HEngineSession& session, const char* text) {
  Lease lease;
  const std::string key = text ? text : "";
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    if (found->second->inUse) {
      lease.fresh_.reset(parseCommand(session, text));
      return lease;
    }
    Entry& entry = *found->second;
    for (auto& [node, original] : entry.texts) {
      if (!sameText(node->text(), original)) node->setText(original);
    }
    entry.inUse = true;
    lease.tree_ = found->second;
    return lease;
  }
  std::unique_ptr<HParseTree> tree(parseCommand(session, text));
  if (!tree) return lease;
  // At 128 entries the whole map is emptied and filling starts over; a tree still on lease lives
  // on through the lease's shared pointer.
  if (entries_.size() >= kMaxStatements) clear();
  auto entry = std::make_shared<Entry>();
  entry->tree = std::move(tree);
  collectTexts(*entry->tree, entry->texts);
  entry->inUse = true;
  entries_.emplace(key, entry);
  lease.tree_ = std::move(entry);
  return lease;
}

void HStatementTreeCache::clear() { entries_.clear(); }
