#include "window/core/HMenuCommandTable.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/core/HCommandItem.h"

int HMenuCommandTable::add(HCommandItem* command) {
  int id = nextId_++;
  entries_.push_back({command, command, id});
  command->link(this);
  return id;
}

HCommandItem* HMenuCommandTable::find(int id) const {
  for (const Entry& entry : entries_) {
    if (entry.id == id) return entry.command;
  }
  return nullptr;
}

int HMenuCommandTable::dispatch(int id) {
  HCommandItem* command = find(id);
  if (!command) return 0;
  command->run();
  return 1;
}

int HMenuCommandTable::handleMessage(HMessage* message) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (HNotifyMessage::isDestructionOf(message, entry->notifier)) {
      entries_.erase(entry);
      return 1;
    }
  }
  return 0;
}
