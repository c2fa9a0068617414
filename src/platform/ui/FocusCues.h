#pragma once
// Whether a window shows where its focus is from the moment it opens. A window opened from the
// keyboard frames its focused control at once, since its user goes on by keys; one opened with the
// mouse shows the frame from the first key that moves the focus.

class QApplication;
class QWidget;

namespace ui::detail {

// Follows the user's keys and mouse presses from now on, for the life of the application.
void FollowInputKind(QApplication& app);
// Called as a window shows: it shows its focus frame at once when the user's last act was a key.
void ShowFocusCuesIfOpenedByKey(QWidget& window);

}  // namespace ui::detail
