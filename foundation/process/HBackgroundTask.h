#pragma once

#include "foundation/process/HBackgroundProcess.h"
#include "foundation/text/HString.h"

class HCallFactory;

// A background process whose work is a call made by a factory with the
// process as its argument. The call sets the final state itself.
class HBackgroundTask : public HBackgroundProcess {
 public:
  // Takes ownership of the factory.
  HBackgroundTask(const HString& name, HCallFactory* task);
  ~HBackgroundTask() override;

  HString& name(HString& out) override;
  void run() override;

 private:
  HString name_;
  HCallFactory* task_;
};
