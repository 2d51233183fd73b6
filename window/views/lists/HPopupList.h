#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HValueHolder.h"
#include "window/views/grid/HGridPane.h"

// A one-column list of texts that selects as the mouse moves and accepts
// (posts key 257) on a click or Enter. Its value is the selected index.
// At most 15 rows high and 40 characters wide; longer lists scroll.
class HPopupList : public HGridPane {
 public:
  // The items are not owned.
  HPopupList(HWindow* parent, const HPtrArray<char>* items, int x, int y, int width, int height, int border);

  void notifySized() override;
  void onKey(int key) override;
  void onMouseMove(const HPoint& point) override;
  void leftDown(const HPoint& point) override;

  void fill();
  // Clamped into the list; an empty list ends at 0.
  void select(int index);
  int selected() const { return selected_; }
  virtual HValueHolderBase* valueInterface() { return &value_; }

 protected:
  const HPtrArray<char>* items() const { return items_; }

 private:
  class Value : public HValueHolderBase {
   public:
    explicit Value(HPopupList* list) : list_(list) {}
    void setValue(const void* block) override;
    void* getValueCopy() override;
    void freeValueCopy(void* block) override;
    HWindow* owner() override { return list_; }

   private:
    HPopupList* list_;
  };

  void paintRow(int index, bool selected);
  void postAccept();

  const HPtrArray<char>* items_;
  int selected_ = -1;
  Value value_{this};
};
