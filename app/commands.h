// Menu command ids of the main window's menu bar.
#pragma once

namespace cmd {
constexpr int NewGame = 40001;
constexpr int Exit = 40002;
constexpr int Pause = 40003;
constexpr int Sound = 203;
constexpr int Room = 208;
constexpr int ViewHighScores = 157;
constexpr int Rules = 204;
constexpr int About = 205;
constexpr int FullScreen = 209;
constexpr int Symbols = 210;
constexpr int Options = 211;
}  // namespace cmd

constexpr int mainMenuId = 111;
constexpr int iconId = 108;
