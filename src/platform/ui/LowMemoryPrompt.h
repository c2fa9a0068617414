#pragma once

namespace ui {

// A task-modal Retry/Cancel box with the warning icon; true for Retry. Texts are 1252.
bool ShowRetryPrompt(const char* caption, const char* text);

}  // namespace ui
