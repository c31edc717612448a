#pragma once
// A placement button's picture: the built-in drawing of the part it
// places, scaled into the button. Nothing is drawn until a bar paints the
// button, once per size asked, so a bar that stays hidden costs nothing;
// a part without a drawing gives a null icon and the button its text.

#include <QIcon>

namespace vel {

QIcon PartDrawingIcon(int builtinEntry);

}  // namespace vel
