#pragma once
#include <string>

#include "propview/PVWEdit.h"

// The text of an edit over the items of a selection: the first item's text, or "*" once a later item
// differs.
struct MergedText {
    void Add(const std::string& text) {
        if (first) value = text;
        else if (text != value) mixed = true;
        first = false;
    }
    void ShowIn(PVWEdit& edit) const {
        if (mixed) edit.SetMixed();
        else edit.SetText(value);
    }

    bool first = true;
    bool mixed = false;
    std::string value;
};
