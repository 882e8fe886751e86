/*
 * Shows a run's progress as text and a bar, and turns every attempt to close the window into a
 * single request to stop. The Cancel button, done and closeEvent all lead to RequestCancel, and
 * none of them hides the window; it stays until its owner destroys it.
 */
#include "gui/run/run_progress.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "gui/dialogs/dialog_units.h"

namespace {

// A progress bar counts in int; a run makes at most 65536 passwords.
int BarValue(std::uint32_t value) {
  // Limits the value before the cast, so that one above INT_MAX cannot turn negative.
  return static_cast<int>(std::min<std::uint32_t>(value, INT_MAX));
}

QString MadeText(std::uint32_t made, std::uint32_t count) {
  return RunProgressDialog::tr("%1 of %2 passwords made").arg(made).arg(count);
}

}  // namespace

RunProgressDialog::RunProgressDialog(std::uint32_t count, QWidget* owner)
    : QDialog(owner),
      m_count(count),
      m_text(new QLabel(MadeText(0, count), this)),
      m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
  setObjectName("runProgress");
  setWindowTitle(tr("Generating passwords"));
  m_text->setObjectName("progressText");
  m_bar->setObjectName("progressBar");
  m_bar->setRange(0, BarValue(count));
  m_bar->setValue(0);
  m_cancel->setObjectName("cancel");
  // Keeps QDialog from making this button its default, which Enter would press.
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &RunProgressDialog::RequestCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text);
  layout->addWidget(m_bar);
  layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
  setMinimumWidth(DialogUnits(fontMetrics()).x(180));
}

void RunProgressDialog::SetMade(std::uint32_t made) {
  m_text->setText(MadeText(made, m_count));
  m_bar->setValue(BarValue(made));
}

// Escape reaches this through QDialog::reject. The base version is not called, because it would
// hide the dialog.
void RunProgressDialog::done(int) { RequestCancel(); }

void RunProgressDialog::closeEvent(QCloseEvent* event) {
  RequestCancel();
  event->ignore();
}

void RunProgressDialog::RequestCancel() {
  // Further attempts end here, so the signal is sent once and the disabled button shows that the
  // request was taken.
  if (m_cancelRequested) return;
  m_cancelRequested = true;
  m_cancel->setEnabled(false);
  emit CancelRequested();
}
