// Numbers shown as rows of wooden digit cubes, one per decimal place; a changed place rolls
// like an odometer wheel over 15 animation ticks.
#pragma once

#include <deque>
#include <vector>

#include "render/pixel_box.h"

class CubeNumber;

class DigitCube {
public:
    DigitCube(double size, CubeNumber* number);

    void rollTo(int digit);
    void setDigit(int digit) { faceDigits[Current] = digit; }
    void tick();
    void draw() const;   // hud/cube_number_draw.cpp

    int waiting() const { return faceDigits[Waiting]; }
    int current() const { return faceDigits[Current]; }
    int previous() const { return faceDigits[Previous]; }
    int older() const { return faceDigits[Older]; }

    enum Face { Waiting = 0, Current = 1, Previous = 2, Older = 3 };

    int faceDigits[4] = {-1, 0, 0, -1};
    std::deque<double> rollAngles;
    CubeNumber* number;
    double size;
};

class CubeNumber {
public:
    CubeNumber(int digitCount, double size);
    CubeNumber(const CubeNumber&) = delete;
    CubeNumber& operator=(const CubeNumber&) = delete;

    int value() const { return value_; }
    void rollTo(int value);
    void setValue(int value);
    void tick();
    bool rolling() const;
    // Only the cubes that may reach into within, if given.
    void draw(const PixelBox* within = nullptr) const;   // hud/cube_number_draw.cpp
    // The window pixels its wheels may cover, turning or not, under the current matrices.
    PixelBox screenBox() const;   // hud/cube_number_draw.cpp

    static void loadTextures();
    static unsigned digitTexture(int digit);

    int digitCount;
    std::vector<DigitCube> cubes;   // cube 0 is the units place
    double size;

private:
    // Every place whose digit differs from the value last given rolls to its new one, or
    // shows it at once.
    void changeTo(int value, bool roll);

    int value_ = 0;
};
