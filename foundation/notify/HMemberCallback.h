#pragma once

#include <type_traits>

#include "foundation/notify/HCallback.h"

// Calls a member function on an object. The member pointer carries the
// adjustment to the class that declares the function, so this works for
// forms, pages and windows with their virtual bases. The object's type is
// taken from the member pointer, so `HMemberCallback(form, &HForm::apply)`
// also works when form is of a derived class.
template <typename T, typename R = void>
class HMemberCallback : public HCallback {
 public:
  using Member = R (T::*)();

  HMemberCallback(std::type_identity_t<T>* object, Member member) : object_(object), member_(member) {}

  int invoke() override {
    if constexpr (std::is_void_v<R>) {
      (object_->*member_)();
      return 0;
    } else {
      return static_cast<int>((object_->*member_)());
    }
  }
  HCallback* clone() const override { return new HMemberCallback(object_, member_); }

  T* object() const { return object_; }
  Member member() const { return member_; }

 private:
  T* object_;
  Member member_;
};
