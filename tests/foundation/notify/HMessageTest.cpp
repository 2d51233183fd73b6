/*
 * Checks that clone, called on several message classes, yields an object of the same class with
 * the same field values. One owning base pointer takes the copies in turn, and resetting it
 * deletes the previous copy.
 */
#include "foundation/notify/HMessage.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/notify/HNotifier.h"
#include "foundation/notify/HNotifyMessage.h"

TEST(HMessage, CloneKeepsClassAndContents) {
  HNotifier notifier;
  HCharEvent typed('q');
  HChangeMessage changed(&notifier);
  HCellTableChanged table(&notifier, 2, 7);
  HNotifyMessage closing(kNotifyClosing, &notifier);
  HCharRequest request('z');

  std::unique_ptr<HMessage> copy(typed.clone());
  // A fatal assertion, because the cast on the next line is valid only if the copy really is an
  // HCharEvent.
  ASSERT_EQ(copy->type, kCharEventType);
  EXPECT_EQ(static_cast<HCharEvent*>(copy.get())->character, 'q');

  copy.reset(changed.clone());
  ASSERT_EQ(copy->type, kChangeMessageType);
  EXPECT_EQ(static_cast<HChangeMessage*>(copy.get())->source, &notifier);

  copy.reset(table.clone());
  // The dynamic_cast proves the real class of the copy; a copy cut down to its base could still
  // carry the right type number.
  ASSERT_NE(dynamic_cast<HCellTableChanged*>(copy.get()), nullptr);
  HCellTableChanged* tableCopy = static_cast<HCellTableChanged*>(copy.get());
  EXPECT_EQ(tableCopy->type, kCellTableChangedType);
  // The source is copied as a pointer, so original and copy name the same notifier.
  EXPECT_EQ(tableCopy->source, &notifier);
  EXPECT_EQ(tableCopy->code, 2);
  EXPECT_EQ(tableCopy->column, 7);

  copy.reset(closing.clone());
  ASSERT_NE(dynamic_cast<HNotifyMessage*>(copy.get()), nullptr);
  EXPECT_EQ(static_cast<HNotifyMessage*>(copy.get())->code, kNotifyClosing);
  EXPECT_EQ(static_cast<HNotifyMessage*>(copy.get())->sender, &notifier);

  copy.reset(request.clone());
  ASSERT_EQ(copy->type, kCharRequestType);
  EXPECT_EQ(static_cast<HCharRequest*>(copy.get())->character, 'z');
}
