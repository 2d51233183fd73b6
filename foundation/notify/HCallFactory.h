#pragma once

class HCallback;

// Makes a new call object for one argument: notification subscriptions make
// a call per message, thread starts one per thread.
class HCallFactory {
 public:
  HCallFactory() = default;
  virtual ~HCallFactory();
  HCallFactory(const HCallFactory&) = delete;
  HCallFactory& operator=(const HCallFactory&) = delete;

  // A new call owned by the caller.
  virtual HCallback* makeCall(void* argument) = 0;
};

// Makes HBoundFunctionCall(object, argument, function).
class HBoundFunctionCallFactory : public HCallFactory {
 public:
  using Function = int (*)(void* object, void* argument);

  HBoundFunctionCallFactory(void* object, Function function) : object_(object), function_(function) {}
  HCallback* makeCall(void* argument) override;

 private:
  void* object_;
  Function function_;
};
