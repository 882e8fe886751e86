// A font whose characters all take the same width on screen, found by
// measuring them: the font system's own flag for it is not to be trusted
// (it calls some fixed-width fonts proportional, and its fixed-width font may
// stand in for one that is not installed with one that is not).
#pragma once

#include <QFont>
#include <QString>

// `preferred` at `point_size` when its characters are of one width, else
// the system's fixed-width font, the generic monospace face, or the first
// installed family, in that order, whose characters are; the system's
// fixed-width font when none is.
QFont FixedWidthFont(const QString& preferred, int point_size);
