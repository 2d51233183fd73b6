#pragma once

#include "foundation/process/HThreadOwner.h"

class HMdiDocumentWindow;
class HNotifier;
struct HWindowSizeRecord;

// Owns a document window in the sense that it lives exactly as long: it
// hears the window's size and close notices and goes when the window goes.
// The HTML view opens its documents through such holders.
class HDocumentWindowHolder : public HThreadOwner {
 public:
  // Makes the window and listens to it.
  HDocumentWindowHolder(const char* title, HWindowSizeRecord* size);
  ~HDocumentWindowHolder() override;
  HDocumentWindowHolder(const HDocumentWindowHolder&) = delete;
  HDocumentWindowHolder& operator=(const HDocumentWindowHolder&) = delete;

  virtual void onWindowSized() {}
  virtual void onWindowClosing() {}

  // The window's destruction deletes the holder.
  int handleMessage(HMessage* message) override;

  HMdiDocumentWindow* window() const { return window_; }

 private:
  HMdiDocumentWindow* window_;
  // The window as the notifier that names it in its messages, also while
  // it is being destroyed.
  HNotifier* windowNotifier_;
};
