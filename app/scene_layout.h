// Where the frame's parts stand and how the scene is lit, named once for the whole frame, the
// box redraw and its projection, and the tests that draw as the game does. The camera's base
// translation is (0, 0, -5) (app/projection.h); the depths are taken from there towards the eye.
#pragma once

namespace scene {

constexpr float panelDepth = 1.5f;    // the score panel, fixed in front of the room
constexpr float bannerDepth = 1.9f;   // the banner, in front of the panel
constexpr float tableDepth = 2.0f;    // the high-score table, nearest of all
constexpr float floorDrop = -1.5f;    // the column's floor below the point the camera turns about

constexpr float clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
// The colour every frame starts from, before a routine sets its own.
constexpr float startColour[4] = {0.2f, 0.2f, 1.0f, 1.0f};

// One point light half a unit behind the eye, given while the modelview is the identity.
constexpr float lightAmbient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
constexpr float lightDiffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
constexpr float lightSpecular[4] = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr float lightPosition[4] = {0.0f, 0.0f, 0.5f, 1.0f};
// Shininess stays at OpenGL's 0: highlights come from the materials the meshes set.
constexpr float materialSpecular[4] = {0.9f, 0.9f, 0.9f, 1.0f};

// The one-time state every frame relies on: depth test, back-face culling with
// counter-clockwise fronts, the light, colour material and renormalised normals. Call with
// the modelview at the identity.
void setUpGl();

}  // namespace scene
