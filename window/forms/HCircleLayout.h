#pragma once

#include "window/forms/HPointSetLayout.h"

// Items on an arc of a circle, centred on their points. A full turn (or an
// empty arc) spreads them evenly round the circle; a part of a turn puts
// the first at its start and the last at its end.
class HCircleLayout : public HPointSetLayout {
 public:
  // Angles in radians, counter-clockwise from the positive x axis.
  HCircleLayout(double startAngle, double endAngle, int direction)
      : start_(startAngle), end_(endAngle), direction_(direction) {}

  virtual void arrange(int centreX, int centreY, int radius);

  int direction() const { return direction_; }

 private:
  double start_;
  double end_;
  int direction_;
};
