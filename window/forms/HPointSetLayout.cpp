/*
 * Places items by their centres and shifts them together with the set.
 */
#include "window/forms/HPointSetLayout.h"

void HPointSetLayout::moveTo(int x, int y) {
  // The offset needs the old bounds, so the set itself moves last.
  int dx = x - bounds.x;
  int dy = y - bounds.y;
  for (int i = 0; i < items_.count(); ++i) {
    HLayoutElement* item = items_.at(i);
    item->moveTo(item->bounds.x + dx, item->bounds.y + dy);
  }
  HLayoutElement::moveTo(x, y);
}

void HPointSetLayout::centreOn(HLayoutElement* item, int x, int y) {
  item->moveTo(x - item->bounds.cx / 2, y - item->bounds.cy / 2);
}

void HPointSetLayout::arrangeOnLine(int x1, int y1, int x2, int y2) {
  int n = items_.count();
  if (n == 1) {
    centreOn(items_.at(0), x1, y1);
    return;
  }
  // Multiplying first puts the last item exactly on the end: 4 items from 0 to 10 give 0, 3, 6,
  // 10.
  for (int k = 0; k < n; ++k) centreOn(items_.at(k), x1 + k * (x2 - x1) / (n - 1), y1 + k * (y2 - y1) / (n - 1));
}
