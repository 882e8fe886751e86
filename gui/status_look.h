// How a password's screening status shows in its row of the results grid:
// the image of its password cell and the text colour of its password and
// hyphenated cells.
#pragma once

#include "engine/password_record.h"
#include "gui/grid/colour_ref.h"
#include "gui/grid/status_images.h"
#include "gui/prefs.h"

struct StatusLook {
  StatusImage image;
  ColourRef colour;  // kDefaultColour: the grid's own text colour
};

// OK, UNSAFE and BAD in their images and the text colours the settings give
// them (ItemGoodFg, ItemUnsafeFg, ItemBadFg); any other status, a password
// not screened among them, in the question mark and the grid's text colour.
StatusLook LookOfStatus(PasswordStatus status, const Prefs& prefs);
