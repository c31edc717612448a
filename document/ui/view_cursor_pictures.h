#pragma once
// The view's pointer shapes as Qt cursors: the system's arrow and sizing
// arrow, and pictures of our own for the pencil, the hands, the probes and
// the crossed arrows.

#include <QCursor>

#include "document/view_input_rules.h"

QCursor CursorForViewShape(vel::ViewCursor cursor);
