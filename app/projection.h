// The camera's lens for a 3D viewport of the given size, and the base modelview every scene
// drawing starts from.
#pragma once

void setProjection(int width, int height);
