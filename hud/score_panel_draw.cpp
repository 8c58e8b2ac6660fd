// Drawing of the score panel: the five score digits on the left, the two level digits on
// the right, each under its caption, in the lower part of the view.
#include <GL/gl.h>

#include "hud/score_panel.h"

void ScorePanel::initGraphics() { CubeNumber::loadTextures(); }

void ScorePanel::draw() {
    // Nothing needs the captions before the panel first shows.
    if (!scoreCaption) scoreCaption = std::make_unique<CubeWord>(5, 0.1, "SCORE");
    if (!levelCaption) levelCaption = std::make_unique<CubeWord>(5, 0.1, "LEVEL");

    glPushMatrix();
    glTranslatef(-1.75f, -1.25f, 1.0f);
    scoreDigits->draw();
    glTranslatef(0, 0.35f, 0);
    scoreCaption->draw();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(1.24f, -1.25f, 1.0f);
    levelDigits->draw();
    glTranslatef(-0.34f, 0.35f, 0);
    levelCaption->draw();
    glPopMatrix();
}
