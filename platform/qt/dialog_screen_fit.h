#pragma once
// Dialogs are laid out for the smallest screen the program runs on: a
// sheet whose page is taller than the room there scrolls the page rather
// than growing past the screen's edge, where OK and Cancel could not be
// reached.

#include <QSize>
#include <memory>

class QWidget;

namespace vel {

// The smallest screen the program is laid out for.
inline constexpr QSize kSmallestScreen{1366, 768};
// What a window's frame and the desktop's panels take of a screen.
inline constexpr QSize kWindowFrameAllowance{16, 96};

// The largest size of a dialog inside its frame on `widget`'s screen, and
// never more than the smallest screen holds.
QSize DialogSizeLimit(const QWidget* widget);

// The room a sheet's page has inside a dialog held to DialogSizeLimit on
// the primary screen: less the tabs, the OK and Cancel row and the margins.
QSize PageSizeLimit();

// `page` in a scroll area that asks for the page's whole size, so that it
// scrolls only when the dialog is held smaller; a page that scrolls by
// itself already is returned as it is.
std::unique_ptr<QWidget> ScrollingPage(std::unique_ptr<QWidget> page);

// `window` resized to what it asks for, held within DialogSizeLimit.
void FitDialogToScreen(QWidget& window);

}  // namespace vel
