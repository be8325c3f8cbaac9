#include "ShotScenes.h"

std::vector<ShotScene> shotScenes()
{
    return {
        {"DesAnaForm"},
    };
}
