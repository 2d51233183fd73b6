#pragma once

// A point or direction in doubles: the working value of the arc code and the
// point lists of similarity fits.
struct HVector {
  double x = 0;
  double y = 0;
};
