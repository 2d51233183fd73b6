#pragma once

// A piece of work packaged to run later: a target and what to do with it,
// invoked without arguments. Queues that keep a call past its maker's life or
// hand it to another thread work on a clone, so every call can copy itself.
class HCallback {
 public:
  HCallback() = default;
  virtual ~HCallback();
  // The result is ignored by every runner. A call never deletes itself.
  virtual int invoke() = 0;
  // A new heap call doing the same work; the caller owns it.
  virtual HCallback* clone() const = 0;

 protected:
  HCallback(const HCallback&) = default;
  HCallback& operator=(const HCallback&) = default;
};

// The call that does nothing: what a guarded call becomes once its target
// is gone.
class HNullCall : public HCallback {
 public:
  int invoke() override;
  HCallback* clone() const override;
};

// function(argument), where the argument is plain data or an object.
class HMethodCallback : public HCallback {
 public:
  using Function = int (*)(void* argument);

  HMethodCallback(void* argument, Function function) : argument_(argument), function_(function) {}
  int invoke() override;
  HCallback* clone() const override;

  void* argument() const { return argument_; }
  Function function() const { return function_; }

 private:
  void* argument_;
  Function function_;
};

// function(object, argument): what call factories bind an argument into.
class HBoundFunctionCall : public HCallback {
 public:
  using Function = int (*)(void* object, void* argument);

  HBoundFunctionCall(void* object, void* argument, Function function)
      : object_(object), argument_(argument), function_(function) {}
  int invoke() override;
  HCallback* clone() const override;

  void* object() const { return object_; }
  void* argument() const { return argument_; }
  Function function() const { return function_; }

 private:
  void* object_;
  void* argument_;
  Function function_;
};
