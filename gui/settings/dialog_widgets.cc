#include "gui/settings/dialog_widgets.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>

#include "gui/rules/settings_exchange.h"
#include "gui/rules/symbol_set_rules.h"
#include "gui/settings/qt_check_state.h"

void DialogCheckBox::nextCheckState() {
  setCheckState(ToQtCheckState(StateAfterClick(FromQtCheckState(checkState()), isTristate())));
}

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
}

std::int32_t UpDownStep(std::optional<std::int32_t> shown, std::int32_t last, int delta,
                        std::int32_t low, std::int32_t high) {
  const std::int64_t moved = static_cast<std::int64_t>(shown.value_or(last)) + delta;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, low, high));
}

UpDownControl::UpDownControl(QLineEdit& buddy, std::int32_t low, std::int32_t high, QWidget* parent)
    : QWidget(parent),
      m_buddy(buddy),
      m_low(low),
      m_high(high),
      m_last(low),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
  setFocusPolicy(Qt::NoFocus);
  const auto set_up = [this](QToolButton* button, const char* name, Qt::ArrowType arrow,
                             int delta) {
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, delta] { Step(delta); });
  };
  set_up(m_up, "up", Qt::UpArrow, 1);
  set_up(m_down, "down", Qt::DownArrow, -1);
  m_buddy.installEventFilter(this);
}

void UpDownControl::NameArrows() {
  const QString field = m_buddy.accessibleName();
  if (accessibleName().isEmpty()) setAccessibleName(field);
  for (QToolButton* arrow : {m_up, m_down}) {
    arrow->setAccessibleDescription(m_buddy.accessibleDescription());
  }
  m_up->setAccessibleName(QCoreApplication::translate("UpDownControl", "Increase %1").arg(field));
  m_down->setAccessibleName(QCoreApplication::translate("UpDownControl", "Decrease %1").arg(field));
}

void UpDownControl::Step(int delta) {
  std::optional<std::int32_t> shown;
  if (const std::optional<std::uint32_t> number = ParseFieldNumber(m_buddy.text().toStdString()))
    shown = static_cast<std::int32_t>(*number);
  m_last = UpDownStep(shown, m_last, delta, m_low, m_high);
  m_buddy.setText(QString::number(m_last));
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_buddy && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        Step(key->key() == Qt::Key_Up ? 1 : -1);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent*) {
  const int upper = height() / 2;
  m_up->setGeometry(0, 0, width(), upper);
  m_down->setGeometry(0, upper, width(), height() - upper);
}
