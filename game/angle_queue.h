// A FIFO of angles in whole degrees: an animation appends all its frames at once and each
// animation tick removes one.
#pragma once

#include <deque>

using AngleQueue = std::deque<int>;
