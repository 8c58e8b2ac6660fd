// The 3D view of the high-score table: the title above, the names in a column on the left
// and the scores on the right, the best entry on top, one row pitch apart.
#include "scores/high_score_table.h"

#include <GL/gl.h>

namespace {

constexpr double rowPitch = 3 * 0.125;
constexpr double namesX = -1.9;
constexpr double scoresX = 0.8;
constexpr double firstRowY = 0.5;
constexpr double titleY = 1.35;

}  // namespace

void HighScoreTable::draw() const {
    glPushMatrix();

    glPushMatrix();
    glTranslated(namesX, titleY, 0);
    title->draw();
    glPopMatrix();

    const auto drawColumn = [](double x, const auto& rows) {
        glPushMatrix();
        glTranslated(x, firstRowY, 0);
        for (const auto& row : rows) {
            row->draw();
            glTranslated(0, -rowPitch, 0);
        }
        glPopMatrix();
    };
    drawColumn(scoresX, scores);
    drawColumn(namesX, names);

    glPopMatrix();
}
