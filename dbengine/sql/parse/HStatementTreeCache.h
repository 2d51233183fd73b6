#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/grammar/HParseTree.h"
#include "foundation/text/HString.h"

class HEngineSession;

// The parse trees of statement texts met before, so that a statement run
// again (with new bind values) skips the parser. A tree handed out again
// has every text as the parser gave it: the compiler's upper-cased names
// are put back first, so what a run reads is what a fresh parse would give.
// Only texts that parse are kept; a failed parse reports its message anew
// each time.
class HStatementTreeCache {
 public:
  struct Entry {
    std::unique_ptr<HParseTree> tree;
    std::vector<std::pair<HParseTree*, HString>> texts;
    bool inUse = false;
  };

  // The tree of one run of a statement; a tree in use by an outer run is
  // not handed out twice (the inner run gets a fresh one).
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept : tree_(std::move(other.tree_)), fresh_(std::move(other.fresh_)) {}
    Lease& operator=(Lease&&) = delete;
    ~Lease();

    HParseTree* get() const { return tree_ ? tree_->tree.get() : fresh_.get(); }
    explicit operator bool() const { return get() != nullptr; }
    HParseTree& operator*() const { return *get(); }

   private:
    friend class HStatementTreeCache;
    std::shared_ptr<Entry> tree_;
    std::unique_ptr<HParseTree> fresh_;
  };

  // parseCommand of the text: null (with its message) when it does not
  // parse.
  Lease parse(HEngineSession& session, const char* text);
  // After the lexer or the parser changed.
  void clear();

 private:
  std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
};
