// The program icon, drawn as a scalable image and rendered at the usual
// sizes when the program is built.
#pragma once

#include <QIcon>

// The icon with its rendered sizes 16, 32, 48, 64, 128 and 256 pixels.
QIcon ProgramIcon();
