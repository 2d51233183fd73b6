#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/forms/HLayoutElement.h"

// Items (not owned) placed by their centres on points; moving the set
// moves every item by the same offset.
class HPointSetLayout : public HLayoutElement {
 public:
  void moveTo(int x, int y) override;

  void addItem(HLayoutElement* item) { items_.add(item); }
  int count() const { return items_.count(); }
  HLayoutElement* itemAt(int i) const { return items_.at(i); }

  // One item centred on (x1, y1); n items evenly from (x1, y1) to (x2, y2),
  // integer division.
  void arrangeOnLine(int x1, int y1, int x2, int y2);

 protected:
  static void centreOn(HLayoutElement* item, int x, int y);

  HPtrArray<HLayoutElement> items_{0, 10, 10};
};
