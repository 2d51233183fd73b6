/*
 * Holds the hook in one atomic pointer and loads it once per post, so the null test and the call
 * use the same value.
 */
#include "foundation/notify/callQueueMessages.h"

#include <atomic>

namespace {
std::atomic<HCallQueuePoster> installedPoster{nullptr};
}

// The release store pairs with the acquire load, so a thread that sees the hook also sees what was
// written before its installation.
void setCallQueuePoster(HCallQueuePoster poster) { installedPoster.store(poster, std::memory_order_release); }

void postCallQueueMessage(unsigned message) {
  if (HCallQueuePoster poster = installedPoster.load(std::memory_order_acquire)) poster(message);
}
