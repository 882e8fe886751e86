// The main window's own kinds of controls: check boxes that cycle as the
// window's rules say, digit-only number fields, and the up-down arrows that
// step such a field within a range.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include <cstdint>
#include <optional>

class QToolButton;

// A check box whose click follows StateAfterClick: unchecked, checked, third
// state when it has one, unchecked again.
class DialogCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override;
};

// A line edit that takes decimal digits only, typed or pasted. Any number of
// them: the range of a value is checked when it is used, not while typing.
class NumberEdit : public QLineEdit {
 public:
  explicit NumberEdit(QWidget* parent);
};

// The number a step of `delta` puts in the field: the field's number (or,
// when `shown` is none, `last`, the number the arrows set before) moved by
// `delta` and kept within low..high.
std::int32_t UpDownStep(std::optional<std::int32_t> shown, std::int32_t last, int delta,
                        std::int32_t low, std::int32_t high);

// Up and down arrows beside a number field; they and the field's Up and Down
// keys step the field's number by one within the range. The range bounds
// only the stepping: a number typed outside it stays as typed. Not a tab
// stop. The arrows' object names are "up" and "down".
class UpDownControl : public QWidget {
 public:
  UpDownControl(QLineEdit& buddy, std::int32_t low, std::int32_t high, QWidget* parent);

  void Step(int delta);
  // Names itself and its arrows after the field's accessible name, and
  // describes the arrows as the field, for screen readers.
  void NameArrows();
  std::int32_t Low() const { return m_low; }
  std::int32_t High() const { return m_high; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit& m_buddy;
  std::int32_t m_low;
  std::int32_t m_high;
  std::int32_t m_last;
  QToolButton* m_up;
  QToolButton* m_down;
};
