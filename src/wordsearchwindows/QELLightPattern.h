#pragma once
// The word search's pattern for the lights the grid view has selected: each light's letters, its
// empty cells shared with another selected light as numbered variables, and its restriction; and
// the window caption naming the lights.

#include <string>
#include <vector>

class Light;

struct QELLightPattern {
    std::string pattern;
    std::string caption;
};

// The lights are taken from the last of the set to the first, as the grid view hands them over.
QELLightPattern MakeLightPattern(const std::vector<Light*>& lights);
