// Digit cubes and cube numbers: the odometer roll of each decimal place, with one digit
// allowed to wait for a running roll. Drawing and the digit textures live in
// cube_number_draw.cpp.
#include "hud/cube_number.h"

namespace {

// The roll runs from just short of a quarter turn back to upright, 6 degrees a tick.
constexpr int rollSteps = 15;
constexpr double rollStart = 84.0;
constexpr double rollStep = 6.0;

// Negative values are shown as 0: there is no picture for a negative digit.
int placeDigit(int value, long long place) {
    if (value < 0) return 0;
    return static_cast<int>((value / place) % 10);
}

}  // namespace

DigitCube::DigitCube(double size, CubeNumber* number) : number(number), size(size) {}

void DigitCube::rollTo(int digit) {
    if (faceDigits[Older] != -1) {
        // Only the latest digit waits; an earlier waiting one is dropped.
        faceDigits[Waiting] = digit;
        return;
    }
    faceDigits[Older] = faceDigits[Previous];
    faceDigits[Previous] = faceDigits[Current];
    faceDigits[Current] = digit;
    for (int k = 0; k < rollSteps; ++k) rollAngles.push_back(rollStart - rollStep * k);
}

void DigitCube::tick() {
    if (rollAngles.empty()) return;
    rollAngles.pop_front();
    if (!rollAngles.empty()) return;
    faceDigits[Older] = -1;
    if (faceDigits[Waiting] != -1) {
        int digit = faceDigits[Waiting];
        faceDigits[Waiting] = -1;
        rollTo(digit);
    }
}

CubeNumber::CubeNumber(int digitCount, double size) : digitCount(digitCount), size(size) {
    cubes.reserve(digitCount);
    for (int i = 0; i < digitCount; ++i) cubes.emplace_back(size, this);
}

void CubeNumber::rollTo(int value) { changeTo(value, true); }

void CubeNumber::setValue(int value) { changeTo(value, false); }

void CubeNumber::changeTo(int value, bool roll) {
    long long place = 1;
    for (int i = 0; i < digitCount; ++i, place *= 10) {
        const int fresh = placeDigit(value, place);
        // Compared with the value last given, not with what the cube shows mid-roll.
        if (fresh == placeDigit(value_, place)) continue;
        if (roll)
            cubes[i].rollTo(fresh);
        else
            cubes[i].setDigit(fresh);
    }
    value_ = value;
}

void CubeNumber::tick() {
    for (DigitCube& cube : cubes) cube.tick();
}

bool CubeNumber::rolling() const {
    for (const DigitCube& cube : cubes)
        if (!cube.rollAngles.empty()) return true;
    return false;
}
