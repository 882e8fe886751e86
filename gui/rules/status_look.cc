/*
 * Chooses the image and text colour of a result row from its password status.
 */
#include "gui/rules/status_look.h"

namespace {

struct ScreenedLook {
  PasswordStatus status;
  StatusImage image;
  ColourRef Prefs::*colour;
};

constexpr ScreenedLook kScreenedLooks[] = {
    {PasswordStatus::Ok, StatusImage::Tick, &Prefs::ItemGoodFg},
    {PasswordStatus::Unsafe, StatusImage::Exclamation, &Prefs::ItemUnsafeFg},
    {PasswordStatus::Bad, StatusImage::Cross, &Prefs::ItemBadFg},
};

}  // namespace

StatusLook LookOfStatus(PasswordStatus status, const Prefs& prefs) {
  // A failed check gets the empty look, not the question mark that statuses outside the table get.
  if (status == PasswordStatus::CheckFailed) return {};
  for (const ScreenedLook& look : kScreenedLooks) {
    // The table holds members, not colours, so each call reads the current preferences.
    if (look.status == status) return {look.image, prefs.*look.colour};
  }
  return {StatusImage::Question, std::nullopt};
}
