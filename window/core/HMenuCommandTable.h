#pragma once

#include <vector>

#include "foundation/notify/HListener.h"

class HCommandItem;
class HNotifier;

// The commands of one menu under the ids Windows reports for them. Ids
// start at 1 and are never reused, so a stale id from a queued WM_COMMAND
// can never run a newer command. The table listens to its commands and
// drops one that reports its destruction.
class HMenuCommandTable : public HListener {
 public:
  HMenuCommandTable() = default;

  // The next id, now the command's.
  int add(HCommandItem* command);
  // Runs the call of the command with that id: 1, or 0 when no command has
  // it (also id 0, a dismissed popup).
  int dispatch(int id);
  // The command of that id, or null.
  HCommandItem* find(int id) const;
  int count() const { return static_cast<int>(entries_.size()); }
  int nextId() const { return nextId_; }

  int handleMessage(HMessage* message) override;

 private:
  struct Entry {
    HCommandItem* command;
    // Kept from add: once the command is being destroyed its notifier can
    // no longer be reached through it.
    HNotifier* notifier;
    int id;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};
