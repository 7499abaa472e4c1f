// Colour vision deficiencies simulated on colours and pictures, and how far apart two colours look.
#pragma once

#include <QImage>
#include <QRgb>

namespace test {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Vision Deficiencies[] = {Vision::Protanopia, Vision::Deuteranopia,
                                          Vision::Tritanopia};
inline constexpr Vision Visions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                     Vision::Tritanopia};
const char* VisionName(Vision vision);

// What a viewer with the complete deficiency sees (the matrices of Machado, Oliveira and
// Fernandes, 2009, at severity 1, applied to linear sRGB).
QRgb Simulate(QRgb colour, Vision vision);
QImage Simulate(const QImage& picture, Vision vision);

struct Lab {
    double L, a, b;
};
Lab ToLab(QRgb colour);  // CIELAB under a D65 white
double Ciede2000(const Lab& first, const Lab& second);

// CIEDE2000 colour difference: about 1 is the smallest a viewer notices side by side; seat
// colours should stay far above that, since cells are small and seldom side by side.
double ColourDifference(QRgb a, QRgb b);

}  // namespace test
