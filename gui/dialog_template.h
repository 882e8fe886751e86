// The template of the main window: its controls in tab order with their
// kinds, texts and places in dialog units, and how each follows a resize.
#pragma once

#include <QRect>
#include <QSize>

#include "gui/control_ids.h"

enum class ControlKind {
  GroupBox,
  RadioButton,
  CheckBox,
  ThreeStateCheckBox,
  Label,
  NumberEdit,  // digits only
  UpDown,      // bound to the number edit before it
  Edit,
  PushButton,
  Grid,
};

// How a control follows the window when it grows past its template size.
enum class LayoutRule {
  Fixed,
  GrowWidth,        // the right edge follows the window's
  GrowBoth,         // the right and bottom edges follow the window's
  FollowRightEdge,  // moves right by the growth, keeping its size
};

struct DialogControl {
  ControlId id;
  ControlKind kind;
  const char* text;
  int x, y, width, height;  // dialog units
  LayoutRule rule;
};

// The client area, in dialog units.
inline constexpr int kDialogWidth = 417;
inline constexpr int kDialogHeight = 298;

// clang-format off
inline constexpr DialogControl kDialogControls[] = {
    {kAlgorithmGroup, ControlKind::GroupBox, "Algorithm", 7, 4, 170, 56, LayoutRule::Fixed},
    {kPronounceableRadio, ControlKind::RadioButton, "Pronounceable password generation", 14, 17, 158, 10, LayoutRule::Fixed},
    {kRandomRadio, ControlKind::RadioButton, "Random character password generation", 14, 30, 158, 10, LayoutRule::Fixed},
    {kShowHyphenBox, ControlKind::CheckBox, "Show hyphenated passwords", 14, 44, 158, 10, LayoutRule::Fixed},
    {kAmountGroup, ControlKind::GroupBox, "Amount && Length", 184, 4, 150, 56, LayoutRule::Fixed},
    {kCountLabel, ControlKind::Label, "Number of passwords:", 191, 18, 82, 8, LayoutRule::Fixed},
    {kCountEdit, ControlKind::NumberEdit, "", 275, 16, 40, 12, LayoutRule::Fixed},
    {kCountUpDown, ControlKind::UpDown, "", 315, 16, 11, 12, LayoutRule::Fixed},
    {kMinLengthLabel, ControlKind::Label, "Minimum length:", 191, 32, 82, 8, LayoutRule::Fixed},
    {kMinLengthEdit, ControlKind::NumberEdit, "", 275, 30, 40, 12, LayoutRule::Fixed},
    {kMinLengthUpDown, ControlKind::UpDown, "", 315, 30, 11, 12, LayoutRule::Fixed},
    {kMaxLengthLabel, ControlKind::Label, "Maximum length:", 191, 46, 82, 8, LayoutRule::Fixed},
    {kMaxLengthEdit, ControlKind::NumberEdit, "", 275, 44, 40, 12, LayoutRule::Fixed},
    {kMaxLengthUpDown, ControlKind::UpDown, "", 315, 44, 11, 12, LayoutRule::Fixed},
    {kCharacterSetGroup, ControlKind::GroupBox, "Character set", 7, 63, 403, 44, LayoutRule::GrowWidth},
    {kSmallBox, ControlKind::ThreeStateCheckBox, "Use small letters symbol set", 14, 76, 128, 10, LayoutRule::Fixed},
    {kCapitalBox, ControlKind::ThreeStateCheckBox, "Use capital symbol set", 14, 91, 128, 10, LayoutRule::Fixed},
    {kNumeralsBox, ControlKind::ThreeStateCheckBox, "Use numeral symbol set", 146, 76, 118, 10, LayoutRule::Fixed},
    {kSpecialBox, ControlKind::ThreeStateCheckBox, "Use special symbol set", 146, 91, 118, 10, LayoutRule::Fixed},
    {kExcludeLabel, ControlKind::Label, "Exclude symbols:", 264, 77, 64, 8, LayoutRule::Fixed},
    {kExcludeEdit, ControlKind::Edit, "", 330, 75, 73, 12, LayoutRule::GrowWidth},
    {kIncludeLabel, ControlKind::Label, "Include symbols:", 264, 92, 64, 8, LayoutRule::Fixed},
    {kIncludeEdit, ControlKind::Edit, "", 330, 90, 73, 12, LayoutRule::GrowWidth},
    {kRestrictionsGroup, ControlKind::GroupBox, "Restrictions", 7, 110, 403, 44, LayoutRule::GrowWidth},
    {kBloomBox, ControlKind::CheckBox, "Enable Bloom-filter", 14, 123, 86, 10, LayoutRule::Fixed},
    {kFilterLabel, ControlKind::Label, "Filter:", 104, 124, 24, 8, LayoutRule::Fixed},
    {kFilterEdit, ControlKind::Edit, "", 130, 122, 219, 12, LayoutRule::GrowWidth},
    {kBrowseButton, ControlKind::PushButton, "Browse", 353, 121, 50, 14, LayoutRule::FollowRightEdge},
    {kParanoidBox, ControlKind::CheckBox, "Paranoid check", 14, 138, 86, 10, LayoutRule::Fixed},
    {kQualityBox, ControlKind::CheckBox, "Calculate quality", 104, 138, 90, 10, LayoutRule::Fixed},
    {kGenerateButton, ControlKind::PushButton, "&Generate!", 360, 7, 50, 14, LayoutRule::FollowRightEdge},
    {kExitButton, ControlKind::PushButton, "E&xit", 360, 25, 50, 14, LayoutRule::FollowRightEdge},
    {kResultsGrid, ControlKind::Grid, "", 7, 159, 403, 132, LayoutRule::GrowBoth},
};
// clang-format on

// Where a control of `rule` lies when the window has grown by `growth` past
// the size its template rectangle `initial` belongs to.
QRect LaidOutRect(const QRect& initial, LayoutRule rule, QSize growth);
