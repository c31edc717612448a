#pragma once
// Icons the program draws itself instead of reading image files: its own
// icon, a tab's close cross and a bar's overflow chevrons. All three show
// in the first window; made from files they would load the image readers
// at every start. Each is drawn for the size asked, so it is sharp at any.

#include <QIcon>

namespace vel {

// The program's icon: a resistor's zigzag between two leads on a blue
// rounded square. The windows' icon and a document window's menu icon.
QIcon ProgramIcon();

// A tab's close button: a grey cross, darker when hovered or pressed.
QIcon TabCloseIcon();

// A bar's overflow button: two chevrons pointing along the bar, away from
// where its buttons start (to the left in right-to-left writing).
QIcon BarExtensionIcon(Qt::Orientation orientation, Qt::LayoutDirection direction);

}  // namespace vel
