// The first pixel in which two pictures differ.
#include "PictureDifference.h"

#include <sstream>

namespace test {

// Compares sizes first, so that every coordinate taken from one picture is valid in the other,
// then scans and returns at the first mismatch.
std::string FirstDifference(const QImage& fast, const QImage& plain) {
    if (fast.size() != plain.size()) {
        return "different sizes";
    }
    for (int y = 0; y < fast.height(); ++y) {
        for (int x = 0; x < fast.width(); ++x) {
            if (fast.pixel(x, y) != plain.pixel(x, y)) {
                std::ostringstream out;
                // std::hex comes after the coordinates, which therefore stay decimal.
                out << "at " << x << "," << y << ": quick " << std::hex << fast.pixel(x, y)
                    << ", painter " << plain.pixel(x, y);
                return out.str();
            }
        }
    }
    return "";
}

}  // namespace test
