// The page header that the desktop program prints above its grid: one bold
// line with a text at the left, one in the middle and one at the right, over
// an underline.
#pragma once

class QFont;
class QPainter;
class QRect;
class QString;

// Draws `left` left-aligned, `centre` centred and `right` right-aligned in
// `area`, each a
// single line, vertically centred and without mnemonic processing, in a
// bold copy of `print_font`; then a line in the device's thinnest black pen
// from the lower-left to the lower-right corner of `area`. Leaves the
// painter's state as it found it.
void PrintPageBanner(QPainter& painter, const QRect& area, const QFont& print_font,
                     const QString& left, const QString& centre, const QString& right);
