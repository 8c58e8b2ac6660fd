// Colour-blind sight simulated on rendered pixels (the full-strength matrices of Machado,
// Oliveira and Fernandes, 2009, applied to linear RGB), and the contrast of two colours as
// the accessibility guidelines measure it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

enum class Sight { Normal, Deuteranopia, Protanopia, Tritanopia };

constexpr Sight allSights[] = {Sight::Normal, Sight::Deuteranopia, Sight::Protanopia,
                               Sight::Tritanopia};

inline const char* sightName(Sight s) {
    switch (s) {
    case Sight::Normal: return "normal";
    case Sight::Deuteranopia: return "deuteranopia";
    case Sight::Protanopia: return "protanopia";
    case Sight::Tritanopia: return "tritanopia";
    }
    return "";
}

using Rgb = std::array<double, 3>;   // linear, 0..1

inline double toLinear(unsigned char v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline unsigned char toByte(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<unsigned char>(std::lround(s * 255));
}

inline Rgb simulate(Sight sight, const Rgb& c) {
    static const double m[4][3][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
         {-0.011820, 0.042940, 0.968881}},
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
         {-0.003882, -0.048116, 1.051998}},
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
         {0.004733, 0.691367, 0.303900}},
    };
    const auto& k = m[static_cast<int>(sight)];
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(k[i][0] * c[0] + k[i][1] * c[1] + k[i][2] * c[2], 0.0, 1.0);
    return out;
}

inline double luminance(const Rgb& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

// 1 for the same luminance, 21 for black on white.
inline double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
