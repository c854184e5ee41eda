#pragma once
// Rounding that sends an exact half to the even neighbour (178.5 -> 178),
// as stored, compared and shown numbers need.

double roundHalfEven(double value, int digits = 0);
