/*
 * Numeric entry fields stepped by a separate pair of arrow buttons, and a check box whose clicks
 * follow the rules' own state order. An arrow click calls the field's stepBy, which reads the
 * typed text, moves it within the range and writes it back. Typing alone leaves the remembered
 * number unchanged, so an unreadable field falls back to the last number set or stepped to.
 */
#include "gui/settings/dialog_widgets.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

#include "gui/rules/settings_exchange.h"
#include "gui/rules/symbol_set_rules.h"
#include "gui/settings/qt_check_state.h"

void DialogCheckBox::nextCheckState() {
  setCheckState(ToQtCheckState(StateAfterClick(FromQtCheckState(checkState()), isTristate())));
}

std::int32_t UpDownStep(std::optional<std::int32_t> shown, std::int32_t last, int delta,
                        std::int32_t low, std::int32_t high) {
  // The sum is taken in 64 bits so that a step at the 32-bit limit cannot overflow before the
  // clamp. With nothing shown, last 8 and delta 1 give 9; a typed 500 in a range of 1 to 100 steps
  // down to 100, not 499.
  const std::int64_t moved = static_cast<std::int64_t>(shown.value_or(last)) + delta;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, low, high));
}

NumberField::NumberField(std::int32_t low, std::int32_t high, QWidget* parent)
    : QAbstractSpinBox(parent), m_low(low), m_high(high), m_last(low) {
  setButtonSymbols(NoButtons);
  setFocusPolicy(Qt::StrongFocus);
}

std::optional<std::int32_t> NumberField::Shown() const {
  if (const std::optional<std::uint32_t> number = ParseFieldNumber(text().toStdString()))
    return static_cast<std::int32_t>(*number);
  return std::nullopt;
}

// A typed number is returned without clamping to the range; only SetValue and stepBy clamp.
int NumberField::Value() const { return Shown().value_or(m_last); }

void NumberField::SetValue(int value) {
  m_last = std::clamp(value, m_low, m_high);
  lineEdit()->setText(QString::number(m_last));
}

void NumberField::stepBy(int steps) {
  m_last = UpDownStep(Shown(), m_last, steps, m_low, m_high);
  lineEdit()->setText(QString::number(m_last));
}

QValidator::State NumberField::validate(QString& input, int&) const {
  // Empty text passes too, so the field can be cleared while typing; the range is not checked
  // here.
  const bool digits =
      std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c >= '0' && c <= '9'; });
  return digits ? QValidator::Acceptable : QValidator::Invalid;
}

// Ignoring the event leaves the number alone and lets the parent have the wheel.
void NumberField::wheelEvent(QWheelEvent* event) { event->ignore(); }

UpDownControl::UpDownControl(NumberField& buddy, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
  setFocusPolicy(Qt::NoFocus);
  const auto set_up = [this](QToolButton* button, const char* name, Qt::ArrowType arrow,
                             int delta) {
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, delta] { m_buddy.stepBy(delta); });
  };
  set_up(m_up, "up", Qt::UpArrow, 1);
  set_up(m_down, "down", Qt::DownArrow, -1);
}

// Call this once the field has its accessible name and description, since both are copied, not
// followed.
void UpDownControl::NameArrows() {
  const QString field = m_buddy.accessibleName();
  if (accessibleName().isEmpty()) setAccessibleName(field);
  for (QToolButton* arrow : {m_up, m_down}) {
    arrow->setAccessibleDescription(m_buddy.accessibleDescription());
  }
  m_up->setAccessibleName(QCoreApplication::translate("UpDownControl", "Increase %1").arg(field));
  m_down->setAccessibleName(QCoreApplication::translate("UpDownControl", "Decrease %1").arg(field));
}

void UpDownControl::resizeEvent(QResizeEvent*) {
  const int upper = height() / 2;
  m_up->setGeometry(0, 0, width(), upper);
  // The lower arrow takes the odd pixel: a height of 25 splits into 12 and 13.
  m_down->setGeometry(0, upper, width(), height() - upper);
}
