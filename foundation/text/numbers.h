#pragma once

// x rounded to n decimals; halves go up, also for negative values
// (-2.5 with n = 0 gives -2).
double roundTo(double x, int n);
