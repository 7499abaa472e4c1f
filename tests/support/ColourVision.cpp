// Colour vision simulation on linear sRGB, and the CIEDE2000 difference in CIELAB.
#include "support/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace test {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Each row gives one output channel from linear red, green and blue. The rows of all three
// matrices sum to 1 within rounding, so greys stay grey.
constexpr Matrix Protan{{{0.152286, 1.052583, -0.204868},
                         {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deutan{{{0.367322, 0.860646, -0.227968},
                         {0.280085, 0.672501, 0.047413},
                         {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Tritan{{{1.255528, -0.076749, -0.178779},
                         {-0.078411, 0.930809, 0.147602},
                         {0.004733, 0.691367, 0.303900}}};

// Undoes the sRGB curve, giving 0 to 1. Channel 128 becomes about 0.216, not 0.5, which is why
// mixing has to happen on linear values.
double ToLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int FromLinear(double v) {
    // The matrices have negative entries and some above 1, so results can leave the range. For
    // Protan, pure green gives a red of 1.052583, cut to 1, and pure blue gives -0.204868, cut to
    // 0.
    v = std::clamp(v, 0.0, 1.0);
    const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(c * 255));
}

std::array<double, 3> Linear(QRgb c) {
    return {ToLinear(qRed(c)), ToLinear(qGreen(c)), ToLinear(qBlue(c))};
}

}  // namespace

Lab ToLab(QRgb c) {
    const auto [r, g, b] = Linear(c);
    // D65 white.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // A cube root, replaced near zero by a straight line that meets it at 216/24389. Black gives
    // 16/116, so L comes out as 116 * 16/116 - 16 = 0.
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

namespace {

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

}  // namespace

const char* VisionName(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

QRgb Simulate(QRgb colour, Vision vision) {
    if (vision == Vision::Normal) {
        // Returned untouched, without the rounding of a trip through linear values.
        return colour;
    }
    const Matrix& m = vision == Vision::Protanopia     ? Protan
                      : vision == Vision::Deuteranopia ? Deutan
                                                       : Tritan;
    const auto in = Linear(colour);
    int out[3];
    for (int i = 0; i < 3; ++i) {
        out[i] = FromLinear(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    }
    return qRgb(out[0], out[1], out[2]);
}

QImage Simulate(const QImage& picture, Vision vision) {
    // This format stores each pixel as one 32-bit QRgb, which the cast of scanLine below relies
    // on.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Pictures of boards hold few colours: the last one is reused.
        QRgb last = 0;
        QRgb lastSeen = qRgb(0, 0, 0);
        // Makes the first pixel of a row always be computed, whatever last was initialised to.
        bool any = false;
        for (int x = 0; x < out.width(); ++x) {
            if (!any || line[x] != last) {
                last = line[x];
                lastSeen = Simulate(last, vision);
                any = true;
            }
            line[x] = lastSeen;
        }
    }
    return out;
}

double ColourDifference(QRgb first, QRgb second) {
    return Ciede2000(ToLab(first), ToLab(second));
}

double Ciede2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b);
    const double c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Close to 0.5 for greyish colours and to 0 for vivid ones, so a is stretched mainly near the
    // neutral axis.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a;
    const double a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b);
    const double c2p = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        const double h = Degrees(std::atan2(b, a));
        // atan2 gives -180 to 180; hues are kept from 0 to 360.
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1);
    const double h2 = hue(q.b, a2);
    const double dL = q.L - p.L;
    const double dC = c2p - c1p;
    double dh = 0;
    // A colour without chroma has no hue, so the hue difference stays 0 when either is grey.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // Takes the shorter way round the circle: from 350 to 10 is -340, which becomes 20.
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lMean = (p.L + q.L) / 2;
    const double cMeanP = (c1p + c2p) / 2;
    // With a grey, whose hue comes out as 0, the sum is simply the other colour's hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2;
        } else {
            // Averages across the 0/360 seam. Hues 350 and 10 sum to 360 and give 0, not 180; hues
            // 200 and 10 sum to 210 and give 285.
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) +
                     0.24 * std::cos(Radians(2 * hMean)) + 0.32 * std::cos(Radians(3 * hMean + 6)) -
                     0.20 * std::cos(Radians(4 * hMean - 63));
    // Largest at hue 275, where it is 30, and fading quickly on both sides, so the rT term matters
    // only around blue.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cP7 = std::pow(cMeanP, 7);
    const double rC = 2 * std::sqrt(cP7 / (cP7 + std::pow(25.0, 7)));
    // Smallest, exactly 1, at a mean lightness of 50; the same lightness step counts for less
    // towards black or white.
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cMeanP;
    const double sH = 1 + 0.015 * cMeanP * t;
    const double rT = -std::sin(Radians(2 * dTheta)) * rC;
    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    // rT is zero or negative, so chroma and hue differences of the same sign reduce the total.
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace test
