// The template of the main window's client area: its controls in tab order
// with their texts and places in dialog units, how each follows a resize,
// and the layout that places the controls the window's parts make.
#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <type_traits>
#include <utility>
#include <vector>

#include "gui/dialogs/dialog_units.h"
#include "gui/rules/control_ids.h"

// How a control follows the window when it grows past its template size.
enum class LayoutRule {
  Fixed,
  GrowWidth,        // the right edge follows the window's
  GrowBoth,         // the right and bottom edges follow the window's
  FollowRightEdge,  // moves right by the growth, keeping its size
};

struct DialogControl {
  ControlId id;
  const char* text;         // translated in the context "DialogTemplate"
  int x, y, width, height;  // dialog units
  LayoutRule rule;
};

// The client area, in dialog units.
inline constexpr int kDialogWidth = 417;
inline constexpr int kDialogHeight = 357;

// clang-format off
inline constexpr DialogControl kDialogControls[] = {
    {kAlgorithmGroup, QT_TRANSLATE_NOOP("DialogTemplate", "Algorithm"), 7, 4, 170, 68, LayoutRule::Fixed},
    {kPronounceableRadio, QT_TRANSLATE_NOOP("DialogTemplate", "Pronounceable passwor&d generation"), 14, 17, 158, 10, LayoutRule::Fixed},
    {kRandomRadio, QT_TRANSLATE_NOOP("DialogTemplate", "Rando&m character password generation"), 14, 29, 158, 10, LayoutRule::Fixed},
    {kPassphraseRadio, QT_TRANSLATE_NOOP("DialogTemplate", "Pass&phrase generation"), 14, 41, 158, 10, LayoutRule::Fixed},
    {kShowHyphenBox, QT_TRANSLATE_NOOP("DialogTemplate", "&Show hyphenated passwords"), 14, 55, 158, 10, LayoutRule::Fixed},
    {kAmountGroup, QT_TRANSLATE_NOOP("DialogTemplate", "Amount && Length"), 184, 4, 150, 68, LayoutRule::Fixed},
    {kCountLabel, QT_TRANSLATE_NOOP("DialogTemplate", "N&umber of passwords:"), 191, 20, 82, 8, LayoutRule::Fixed},
    {kCountEdit, "", 275, 18, 40, 12, LayoutRule::Fixed},
    {kCountUpDown, "", 315, 18, 11, 12, LayoutRule::Fixed},
    {kMinLengthLabel, QT_TRANSLATE_NOOP("DialogTemplate", "Minim&um length:"), 191, 37, 82, 8, LayoutRule::Fixed},
    {kMinLengthEdit, "", 275, 35, 40, 12, LayoutRule::Fixed},
    {kMinLengthUpDown, "", 315, 35, 11, 12, LayoutRule::Fixed},
    {kMaxLengthLabel, QT_TRANSLATE_NOOP("DialogTemplate", "Maxim&um length:"), 191, 54, 82, 8, LayoutRule::Fixed},
    {kMaxLengthEdit, "", 275, 52, 40, 12, LayoutRule::Fixed},
    {kMaxLengthUpDown, "", 315, 52, 11, 12, LayoutRule::Fixed},
    {kCharacterSetGroup, QT_TRANSLATE_NOOP("DialogTemplate", "Character set"), 7, 75, 403, 76, LayoutRule::GrowWidth},
    {kSmallBox, QT_TRANSLATE_NOOP("DialogTemplate", "Use small lette&rs symbol set"), 14, 88, 128, 10, LayoutRule::Fixed},
    {kCapitalBox, QT_TRANSLATE_NOOP("DialogTemplate", "Use &capital symbol set"), 14, 103, 128, 10, LayoutRule::Fixed},
    {kNumeralsBox, QT_TRANSLATE_NOOP("DialogTemplate", "Use numeral symb&ol set"), 146, 88, 118, 10, LayoutRule::Fixed},
    {kSpecialBox, QT_TRANSLATE_NOOP("DialogTemplate", "Use speci&al symbol set"), 146, 103, 118, 10, LayoutRule::Fixed},
    {kExcludeLabel, QT_TRANSLATE_NOOP("DialogTemplate", "Exclude s&ymbols:"), 264, 89, 64, 8, LayoutRule::Fixed},
    {kExcludeEdit, "", 330, 87, 73, 12, LayoutRule::GrowWidth},
    {kIncludeLabel, QT_TRANSLATE_NOOP("DialogTemplate", "Include s&ymbols:"), 264, 104, 64, 8, LayoutRule::Fixed},
    {kIncludeEdit, "", 330, 102, 73, 12, LayoutRule::GrowWidth},
    {kSiteLabel, QT_TRANSLATE_NOOP("DialogTemplate", "&Site:"), 14, 120, 30, 8, LayoutRule::Fixed},
    {kSiteEdit, "", 46, 118, 96, 12, LayoutRule::Fixed},
    {kRulesLabel, QT_TRANSLATE_NOOP("DialogTemplate", "Rule&s:"), 146, 120, 28, 8, LayoutRule::Fixed},
    {kRulesEdit, "", 176, 118, 227, 12, LayoutRule::GrowWidth},
    {kRulesNote, "", 46, 133, 357, 16, LayoutRule::GrowWidth},
    {kPassphraseGroup, QT_TRANSLATE_NOOP("DialogTemplate", "Passphrase"), 7, 154, 403, 44, LayoutRule::GrowWidth},
    {kWordsLabel, QT_TRANSLATE_NOOP("DialogTemplate", "Word&s:"), 14, 169, 30, 8, LayoutRule::Fixed},
    {kWordsEdit, "", 46, 167, 28, 12, LayoutRule::Fixed},
    {kWordsUpDown, "", 74, 167, 11, 12, LayoutRule::Fixed},
    {kSeparatorLabel, QT_TRANSLATE_NOOP("DialogTemplate", "&Separator:"), 94, 169, 40, 8, LayoutRule::Fixed},
    {kSeparatorEdit, "", 136, 167, 40, 12, LayoutRule::Fixed},
    {kRandomSeparatorBox, QT_TRANSLATE_NOOP("DialogTemplate", "&Random digit or symbol"), 182, 168, 96, 10, LayoutRule::Fixed},
    {kCapitalsLabel, QT_TRANSLATE_NOOP("DialogTemplate", "&Capitals:"), 282, 169, 36, 8, LayoutRule::Fixed},
    {kCapitalsCombo, "", 320, 166, 83, 14, LayoutRule::Fixed},
    {kAddDigitBox, QT_TRANSLATE_NOOP("DialogTemplate", "&Add a digit"), 14, 183, 62, 10, LayoutRule::Fixed},
    {kAddSymbolBox, QT_TRANSLATE_NOOP("DialogTemplate", "Add a s&ymbol"), 80, 183, 62, 10, LayoutRule::Fixed},
    {kWordListLabel, QT_TRANSLATE_NOOP("DialogTemplate", "Word l&ist:"), 146, 184, 38, 8, LayoutRule::Fixed},
    {kWordListEdit, "", 186, 182, 163, 12, LayoutRule::GrowWidth},
    {kWordListBrowseButton, QT_TRANSLATE_NOOP("DialogTemplate", "Br&owse"), 353, 181, 50, 14, LayoutRule::FollowRightEdge},
    {kRestrictionsGroup, QT_TRANSLATE_NOOP("DialogTemplate", "Restrictions"), 7, 201, 403, 44, LayoutRule::GrowWidth},
    {kBloomBox, QT_TRANSLATE_NOOP("DialogTemplate", "Enable &Bloom-filter"), 14, 214, 86, 10, LayoutRule::Fixed},
    {kFilterLabel, QT_TRANSLATE_NOOP("DialogTemplate", "F&ilter:"), 104, 215, 24, 8, LayoutRule::Fixed},
    {kFilterEdit, "", 130, 213, 219, 12, LayoutRule::GrowWidth},
    {kBrowseButton, QT_TRANSLATE_NOOP("DialogTemplate", "Bro&wse"), 353, 212, 50, 14, LayoutRule::FollowRightEdge},
    {kParanoidBox, QT_TRANSLATE_NOOP("DialogTemplate", "Paranoid chec&k"), 14, 229, 86, 10, LayoutRule::Fixed},
    {kQualityBox, QT_TRANSLATE_NOOP("DialogTemplate", "Calculate &quality"), 104, 229, 90, 10, LayoutRule::Fixed},
    {kGenerateButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Generate!"), 360, 7, 50, 14, LayoutRule::FollowRightEdge},
    {kExitButton, QT_TRANSLATE_NOOP("DialogTemplate", "E&xit"), 360, 25, 50, 14, LayoutRule::FollowRightEdge},
    {kResultsGrid, "", 7, 250, 403, 100, LayoutRule::GrowBoth},
};
// clang-format on

// Where a control of `rule` lies when the window has grown by `growth` past
// the size its template rectangle `initial` belongs to.
QRect LaidOutRect(const QRect& initial, LayoutRule rule, QSize growth);

// The template row of control `id`; an id the template lacks is an internal
// error.
const DialogControl& TemplateRow(ControlId id);

// The translated text of template row `id`.
QString TemplateText(ControlId id);

// The controls of the client area, placed as the template says. Each part of
// the window makes its own controls through Add, in the template's order,
// which is the tab order; the layout keeps them where the template puts
// them as the window grows.
class DialogLayout {
 public:
  // Lays out the controls of `client`, in the dialog units of its font.
  explicit DialogLayout(QWidget& client);

  // The client area's size at the template's size.
  QSize TemplateSize() const { return m_templateSize; }

  // Makes the control of template row `id`: a `Widget` made of `arguments`
  // and the client area, or of the row's text and the client area when no
  // arguments are given and the widget takes a text. It carries its number
  // as its object name and lies in its template rectangle.
  template <class Widget, class... Arguments>
  Widget* Add(ControlId id, Arguments&&... arguments) {
    Widget* widget;
    if constexpr (sizeof...(Arguments) == 0 && std::is_constructible_v<Widget, QString, QWidget*>) {
      widget = new Widget(TemplateText(id), &m_client);
    } else {
      widget = new Widget(std::forward<Arguments>(arguments)..., &m_client);
    }
    Place(id, *widget);
    return widget;
  }

  // Moves and grows the controls for a client area of `client_size`.
  void Relayout(QSize client_size);

 private:
  struct PlacedControl {
    QWidget* widget;
    QRect initial;  // in the template's size
    LayoutRule rule;
  };
  void Place(ControlId id, QWidget& widget);

  QWidget& m_client;
  DialogUnits m_units;
  QSize m_templateSize;
  std::vector<PlacedControl> m_placed;
};
