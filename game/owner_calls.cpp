// The score panel's and the high-score table's calls back to the Game that holds them,
// declared in their own headers. Compiled into each program rather than into the game's
// library: a program may use the table without the Game (the record's fuzzer), and a lower
// layer's call must find its definition whatever order the libraries link in.
#include "game/game.h"

void ownerLevelUp(Game* game) { game->levelUp(); }
void ownerShowHighScores(Game* game) { game->showHighScores(); }
