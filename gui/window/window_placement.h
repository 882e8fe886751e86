// Where the main window opens: the outer rectangle kept in the settings, or
// centred on the screen when none is kept or when the kept one lies on no
// screen that is attached now.
#pragma once

#include <QList>
#include <QRect>

// `stored` is (PosX, PosY, SizeX, SizeY). All four 0 means none is kept: the
// window opens in `initial_size`, centred in `primary_area` (the primary
// screen's available area). A rectangle that meets no rectangle of
// `screen_areas` opens centred too, in its own size cut to the primary area.
// A kept rectangle never grows past the screen it meets and is moved to end
// within that screen. No window opens larger than its screen, nor smaller
// than `initial_size` where the screen has room for it.
QRect InitialWindowRect(const QRect& stored, QSize initial_size, const QList<QRect>& screen_areas,
                        const QRect& primary_area);

// Whether the window system lets a window place itself and tells it where it
// is. A Wayland compositor does neither: the window opens where the
// compositor puts it, and its position reads as the origin.
bool WindowKnowsItsPosition();
