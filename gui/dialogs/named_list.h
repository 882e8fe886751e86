// A drop-down list that screen readers name by its label, as they name a
// text field, and whose current entry is its value. (Qt names a list on
// this desktop by its current entry, so a reader would hear "None" for the
// list of capitals.)
#pragma once

#include <QComboBox>

class NamedList : public QComboBox {
  Q_OBJECT

 public:
  // Its accessible name, or else the text of the label whose buddy it is,
  // names it.
  explicit NamedList(QWidget* parent);
};
