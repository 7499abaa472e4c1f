// Where two pictures first differ, for tests that draw the same thing two ways.
#pragma once

#include <QImage>
#include <string>

namespace test {

// Empty when the pictures agree pixel for pixel; otherwise "different sizes" or the first pixel,
// row by row, that differs: "at x,y: quick <rgb>, painter <rgb>".
std::string FirstDifference(const QImage& fast, const QImage& plain);

}  // namespace test
