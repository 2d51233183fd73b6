#pragma once

#include <type_traits>

// A command that is run where it is held and never copied (menu and button
// commands), unlike a call object.
class HAction {
 public:
  HAction() = default;
  virtual ~HAction();
  HAction(const HAction&) = delete;
  HAction& operator=(const HAction&) = delete;
  virtual void invoke() = 0;
};

// Calls a member function on an object, with the same adjustment through
// virtual bases as HMemberCallback.
template <typename T, typename R = void>
class HMemberAction : public HAction {
 public:
  using Member = R (T::*)();

  HMemberAction(std::type_identity_t<T>* object, Member member) : object_(object), member_(member) {}
  void invoke() override { (object_->*member_)(); }

  T* object() const { return object_; }
  Member member() const { return member_; }

 private:
  T* object_;
  Member member_;
};
