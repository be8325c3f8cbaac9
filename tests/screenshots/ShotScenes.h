// The screens the picture tool saves, each with what a user would have
// typed into it.
#pragma once

#include <vector>

class QWidget;

struct ShotScene {
    const char* screen;
    void (*fill)(QWidget* screen) = nullptr;
    const char* file = nullptr;
    // Sets the run record up before the screen opens.
    void (*prepare)() = nullptr;
};

std::vector<ShotScene> shotScenes();
