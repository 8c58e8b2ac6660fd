// Drawing of the score panel: the five score digits on the left, the two level digits on
// the right, each under its caption, in the lower part of the view.
#include <GL/gl.h>

#include <algorithm>

#include "hud/score_panel.h"

namespace {

// Where each number sits, and its caption above it, from the panel's origin.
const float scoreAt[3] = {-1.75f, -1.25f, 1.0f};
const float levelAt[3] = {1.24f, -1.25f, 1.0f};
const float scoreCaptionStep[2] = {0.0f, 0.35f};
const float levelCaptionStep[2] = {-0.34f, 0.35f};
const int captionLetters = 5;
const double captionSize = 0.1;

}  // namespace

void ScorePanel::initGraphics() { CubeNumber::loadTextures(); }

PixelBox ScorePanel::screenBox() const {
    // Each cube may be mid-roll about its x axis: reach 1.5 of its half side up, down and
    // through. Digits step 2.2 sides apart, letters 2.2 too (a blank less).
    const double c = captionSize;
    auto group = [c](const float at[3], const CubeNumber& number, const float step[2]) {
        const double d = number.size;
        const double numberRight = at[0] + (number.digitCount - 1) * 2.2 * d + d;
        const double captionLeft = at[0] + step[0] - c;
        const double captionRight = captionLeft + captionLetters * 2.2 * c;
        const double low[3] = {std::min(at[0] - d, captionLeft), at[1] - 1.5 * d,
                               at[2] - 1.5 * std::max(d, c)};
        const double high[3] = {std::max(numberRight, captionRight), at[1] + step[1] + 1.5 * c,
                                at[2] + 1.5 * std::max(d, c)};
        return projectedBox(low, high);
    };
    return group(scoreAt, *scoreDigits, scoreCaptionStep)
        .united(group(levelAt, *levelDigits, levelCaptionStep));
}

void ScorePanel::draw() {
    // Nothing needs the captions before the panel first shows.
    if (!scoreCaption) scoreCaption = std::make_unique<CubeWord>(captionLetters, captionSize, "SCORE");
    if (!levelCaption) levelCaption = std::make_unique<CubeWord>(captionLetters, captionSize, "LEVEL");

    glPushMatrix();
    glTranslatef(scoreAt[0], scoreAt[1], scoreAt[2]);
    scoreDigits->draw();
    glTranslatef(scoreCaptionStep[0], scoreCaptionStep[1], 0);
    scoreCaption->draw();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(levelAt[0], levelAt[1], levelAt[2]);
    levelDigits->draw();
    glTranslatef(levelCaptionStep[0], levelCaptionStep[1], 0);
    levelCaption->draw();
    glPopMatrix();
}
