#pragma once
#include <string>

class Light;

// The answer as the grid shows the light, the shown fill's included, as it was written; empty while
// the light has no complete answer. The status bar, the light's tooltip and the Light window's
// title all name a light by it.
std::string ShownAnswer(Light& light);
