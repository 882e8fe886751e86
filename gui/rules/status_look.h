// How a password's screening status shows in its row of the results grid:
// the image of its password cell and the text colour of its password and
// hyphenated cells.
#pragma once

#include <optional>

#include "common/support/colour_ref.h"
#include "engine/password_record.h"
#include "gui/rules/prefs.h"

// The status images, in the order of the grid's image list.
enum class StatusImage {
  Tick = 0,         // green disc, black tick
  Exclamation = 1,  // yellow disc, black exclamation mark
  Cross = 2,        // red disc, white cross
  Question = 3,     // white disc, black question mark
};

struct StatusLook {
  std::optional<StatusImage> image;  // none: no image
  std::optional<ColourRef> colour;   // none: the grid's own text colour
};

// OK, UNSAFE and BAD in their images and the text colours the settings give
// them (ItemGoodFg, ItemUnsafeFg, ItemBadFg); a password not screened in the
// question mark and the grid's text colour; one whose screening failed
// without an image.
StatusLook LookOfStatus(PasswordStatus status, const Prefs& prefs);
