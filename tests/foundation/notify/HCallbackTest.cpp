/*
 * Checks the callback objects: lists, member and function calls, factories, and guards that go
 * silent once a watched notifier is destroyed. The calls append letters to a shared string, so its
 * content shows which calls ran and in what order. A count of live Mark objects shows who frees
 * what: lists and guards own the calls handed to them, while clones and calls made by a factory
 * belong to the test, which deletes them.
 */
#include "foundation/notify/HCallback.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/notify/HAction.h"
#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallList.h"
#include "foundation/notify/HGuardedCallFactory.h"
#include "foundation/notify/HGuardedCallback.h"
#include "foundation/notify/HMemberCallback.h"
#include "foundation/notify/HNotifier.h"

namespace {
// Appends its letter to a shared text when invoked; counts live copies.
struct Mark : HCallback {
  // Shared by all tests, so a test that checks it sets it to 0 first.
  static int alive;
  Mark(std::string* out, char letter) : out(out), letter(letter) { ++alive; }
  ~Mark() override { --alive; }
  int invoke() override {
    *out += letter;
    return 0;
  }
  // Goes through the counting constructor, so each clone adds one to alive; the copy writes to the
  // same string.
  HCallback* clone() const override { return new Mark(out, letter); }
  std::string* out;
  char letter;
};
int Mark::alive = 0;

// Has the two-pointer form that HBoundFunctionCallFactory expects: the first is fixed when the
// factory is built, the second is given to makeCall.
int appendArgument(void* out, void* argument) {
  *static_cast<std::string*>(out) += static_cast<const char*>(argument);
  return 0;
}

int appendX(void* out) {
  *static_cast<std::string*>(out) += 'x';
  return 0;
}

// A window-like class: the member function is declared in a class reached
// through virtual bases, and the object is of a further derived class.
struct Base {
  virtual ~Base() = default;
  int base = 0;
};
struct Page : virtual Base {
  void apply() { text += "apply"; }
  int count() { return ++counted; }
  std::string text;
  int counted = 0;
};
struct Other : virtual Base {
  int other = 1;
};
// With Other listed first, the Page part normally does not lie at the object's start, so a
// callback must adjust the pointer before it calls apply or count.
struct WizardPage : Other, Page {};
}  // namespace

TEST(HCallList, NullArgumentsAreSkipped) {
  HCallList empty(nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(empty.count(), 0);
  empty.invoke();
  HCallback* copy = empty.clone();
  EXPECT_EQ(static_cast<HCallList*>(copy)->count(), 0);
  delete copy;

  std::string out;
  HCallList some(new Mark(&out, 'a'), nullptr, new Mark(&out, 'b'));
  // The null between the two marks takes no slot, so the count is 2 and not 3.
  EXPECT_EQ(some.count(), 2);
  some.invoke();
  EXPECT_EQ(out, "ab");
}

TEST(HCallList, CloneCopiesEveryCall) {
  Mark::alive = 0;
  std::string out;
  {
    HCallList list(new Mark(&out, 'a'), new Mark(&out, 'b'));
    HCallback* copy = list.clone();
    // Two marks in the list and two in its copy: cloning a list clones its calls and does not
    // share them.
    EXPECT_EQ(Mark::alive, 4);
    EXPECT_NE(static_cast<HCallList*>(copy)->at(0), list.at(0));
    delete copy;
    EXPECT_EQ(Mark::alive, 2);
    list.invoke();
    EXPECT_EQ(out, "ab");
  }
  EXPECT_EQ(Mark::alive, 0);
}

TEST(HCallList, CallAddedDuringInvokeRunsInTheSamePass) {
  std::string out;
  HCallList list;
  struct Appender : HCallback {
    Appender(HCallList* l, std::string* o) : list(l), out(o) {}
    int invoke() override {
      *out += '+';
      list->add(new Mark(out, 'n'));
      return 0;
    }
    HCallback* clone() const override { return new Appender(list, out); }
    HCallList* list;
    std::string* out;
  };
  // The appender runs first and puts 'n' behind 'a', so the pass must notice that the list has
  // grown while it is running.
  list.add(new Appender(&list, &out));
  list.add(new Mark(&out, 'a'));
  list.invoke();
  EXPECT_EQ(out, "+an");
}

TEST(HMemberCallback, ReachesTheMemberThroughVirtualBases) {
  WizardPage page;
  HMemberCallback apply(&page, &Page::apply);
  HMemberCallback count(&page, &Page::count);
  apply.invoke();
  HCallback* copy = apply.clone();
  copy->invoke();
  delete copy;
  EXPECT_EQ(page.text, "applyapply");
  EXPECT_EQ(count.invoke(), 1);

  // The same member is reached here through the HAction interface, so both kinds of call need the
  // pointer adjustment.
  HMemberAction action(&page, &Page::apply);
  HAction* asAction = &action;
  asAction->invoke();
  EXPECT_EQ(page.text, "applyapplyapply");
}

TEST(HCallback, FunctionCallsAndTheirFactory) {
  std::string out;
  HMethodCallback method(&out, &appendX);
  HCallback* methodCopy = method.clone();
  method.invoke();
  methodCopy->invoke();
  delete methodCopy;

  char argument[] = "-arg";
  HBoundFunctionCallFactory factory(&out, &appendArgument);
  HCallback* bound = factory.makeCall(argument);
  HCallback* boundCopy = bound->clone();
  bound->invoke();
  boundCopy->invoke();
  delete bound;
  delete boundCopy;
  EXPECT_EQ(out, "xx-arg-arg");
}

TEST(HGuardedCallback, StopsOnceTheWatchedNotifierIsDestroyed) {
  Mark::alive = 0;
  std::string out;
  // Made with new so that it can be destroyed while the guard still exists.
  HNotifier* window = new HNotifier;
  HGuardedCallback guarded(window, new Mark(&out, 'g'));
  EXPECT_TRUE(window->isLinked(&guarded));

  // A clone made while the notifier lives is a guard of its own with its own Mark, and it falls
  // silent on its own too.
  HCallback* before = guarded.clone();
  EXPECT_NE(dynamic_cast<HGuardedCallback*>(before), nullptr);
  guarded.invoke();
  EXPECT_EQ(out, "g");

  delete window;
  EXPECT_EQ(guarded.watched(), nullptr);
  guarded.invoke();
  before->invoke();
  EXPECT_EQ(out, "g");
  // With nothing left to watch, cloning gives a call that does nothing instead of another guard.
  HCallback* after = guarded.clone();
  EXPECT_NE(dynamic_cast<HNullCall*>(after), nullptr);
  delete after;
  delete before;
  // The one left is the guard's own Mark: the notifier's end stops the call from running but does
  // not free it.
  EXPECT_EQ(Mark::alive, 1);
}

TEST(HGuardedCallback, DestroyedCallUnlinksFromTheLivingNotifier) {
  HNotifier window;
  HGuardedCallback* guarded = new HGuardedCallback(&window, new HNullCall);
  HGuardedCallFactory* factory = new HGuardedCallFactory(&window, new HBoundFunctionCallFactory(nullptr, nullptr));
  // The guard and the factory each register as one listener, and each must take itself off when
  // deleted before the notifier.
  EXPECT_EQ(window.listeners().count(), 2);
  delete guarded;
  delete factory;
  EXPECT_EQ(window.listeners().count(), 0);
}

TEST(HGuardedCallFactory, MakesGuardedCallsUntilTheWatchedNotifierIsDestroyed) {
  std::string out;
  HNotifier* form = new HNotifier;
  HGuardedCallFactory factory(form, new HBoundFunctionCallFactory(&out, &appendArgument));
  char argument[] = "r";
  HCallback* call = factory.makeCall(argument);
  EXPECT_NE(dynamic_cast<HGuardedCallback*>(call), nullptr);
  call->invoke();
  EXPECT_EQ(out, "r");

  // This silences both the call already made and the factory, which from now on hands out calls
  // that do nothing, never null.
  delete form;
  call->invoke();
  EXPECT_EQ(out, "r");
  HCallback* late = factory.makeCall(argument);
  EXPECT_NE(dynamic_cast<HNullCall*>(late), nullptr);
  delete late;
  delete call;
}
