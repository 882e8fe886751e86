// The main window's own kinds of controls: check boxes that cycle as the
// window's rules say, digit-only number fields that screen readers know as
// spin buttons with a range, and the up-down arrows beside such a field.
#pragma once

#include <QAbstractSpinBox>
#include <QCheckBox>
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

// The number a step of `delta` puts in the field: the field's number (or,
// when `shown` is none, `last`, the number the arrows set before) moved by
// `delta` and kept within low..high.
std::int32_t UpDownStep(std::optional<std::int32_t> shown, std::int32_t last, int delta,
                        std::int32_t low, std::int32_t high);

// A number field: it takes decimal digits only, typed or pasted, any number
// of them, as the range of a value is checked when it is used, not while
// typing. Its Up and Down keys step its number by one within its range; a
// number typed outside the range stays as typed. Screen readers meet it as a
// spin button with the range and its number as the value. It draws no
// arrows of its own: an UpDownControl stands beside it.
class NumberField : public QAbstractSpinBox {
  Q_OBJECT
  // The names Qt's accessibility reads a spin button's value and range by.
  Q_PROPERTY(int value READ Value WRITE SetValue)
  Q_PROPERTY(int minimum READ Low CONSTANT)
  Q_PROPERTY(int maximum READ High CONSTANT)
  Q_PROPERTY(int stepSize READ StepSize CONSTANT)

 public:
  NumberField(std::int32_t low, std::int32_t high, QWidget* parent);

  // The field's text, which the window reads and sets.
  QLineEdit* Field() const { return lineEdit(); }
  std::int32_t Low() const { return m_low; }
  std::int32_t High() const { return m_high; }
  // The number shown, or, while the text is no number, the one a step
  // starts from.
  int Value() const;
  // Shows `value`, kept within the range.
  void SetValue(int value);
  static constexpr int StepSize() { return 1; }

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& position) const override;

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
  // The wheel scrolls the settings, as over the other fields.
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::optional<std::int32_t> Shown() const;

  std::int32_t m_low;
  std::int32_t m_high;
  std::int32_t m_last;  // the number the last step set
};

// Up and down arrows beside a number field; they step the field's number by
// one within its range. Not a tab stop. The arrows' object names are "up"
// and "down".
class UpDownControl : public QWidget {
 public:
  UpDownControl(NumberField& buddy, QWidget* parent);

  // Names itself and its arrows after the field's accessible name, and
  // describes the arrows as the field, for screen readers.
  void NameArrows();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  NumberField& m_buddy;
  QToolButton* m_up;
  QToolButton* m_down;
};
