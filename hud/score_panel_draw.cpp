// Drawing of the score panel: the five score digits on the left, the two level digits on
// the right, each under its caption, in the lower part of the view.
#include <GL/gl.h>

#include "hud/score_panel.h"

namespace {

// Where each number sits, and its caption above it, from the panel's origin.
const float scoreAt[3] = {-1.75f, -1.25f, 1.0f};
const float levelAt[3] = {1.24f, -1.25f, 1.0f};
const float scoreCaptionStep[2] = {0.0f, 0.35f};
const float levelCaptionStep[2] = {-0.34f, 0.35f};
const int captionLetters = 5;
const double captionSize = 0.1;

void drawNumber(const float* at, const CubeNumber& digits, const float* captionStep,
                const CubeWord& caption, const PixelBox* within) {
    glPushMatrix();
    glTranslatef(at[0], at[1], at[2]);
    digits.draw(within);
    glTranslatef(captionStep[0], captionStep[1], 0);
    caption.draw(within);
    glPopMatrix();
}

}  // namespace

void ScorePanel::initGraphics() { CubeNumber::loadTextures(); }

void ScorePanel::draw(const PixelBox* within) {
    // Nothing needs the captions before the panel first shows.
    if (!scoreCaption) scoreCaption = std::make_unique<CubeWord>(captionLetters, captionSize, "SCORE");
    if (!levelCaption) levelCaption = std::make_unique<CubeWord>(captionLetters, captionSize, "LEVEL");

    drawNumber(scoreAt, *scoreDigits, scoreCaptionStep, *scoreCaption, within);
    drawNumber(levelAt, *levelDigits, levelCaptionStep, *levelCaption, within);
}

PixelBox ScorePanel::wheelsBox() const {
    glPushMatrix();
    glTranslatef(scoreAt[0], scoreAt[1], scoreAt[2]);
    PixelBox box = scoreDigits->screenBox();
    glPopMatrix();
    glPushMatrix();
    glTranslatef(levelAt[0], levelAt[1], levelAt[2]);
    box = box.united(levelDigits->screenBox());
    glPopMatrix();
    return box;
}
