// A modal dialog that only its OK button or the caption's close button
// ends, both with result 1; Escape leaves it open.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

class OkOnlyDialog : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      event->accept();
      return;
    }
    QDialog::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    done(QDialog::Accepted);
    event->accept();
  }
};
