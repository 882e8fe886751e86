/*
 * Builds a fixed-size box by hand, without a layout: the constructor creates the OK button, the
 * icon and the text labels and places each by a rectangle scaled with the dialog's font. Both
 * texts come from the program's version data. ShowAboutBox keeps the dialog on the stack and
 * blocks in exec() until it closes; the widgets are children of the dialog and go with it.
 */
#include "gui/dialogs/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "common/support/module_version.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/program_icon.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/program_version.h"

CAboutDlg::CAboutDlg(QWidget* parent) : OkOnlyDialog(parent) {
  setObjectName(QString::number(kAboutDialogId));
  setWindowTitle(tr("About tarvok"));
  const DialogUnits units(fontMetrics());

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QString::number(kOkButton));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* icon = new QLabel(this);
  icon->setObjectName("programIcon");
  constexpr int kIconSize = 32;
  icon->setPixmap(ProgramIcon().pixmap(kIconSize, kIconSize));
  // Only the position scales with the font; the size stays that of the pixmap.
  icon->setGeometry(QRect(units.rect(13, 13, 20, 20).topLeft(), QSize(kIconSize, kIconSize)));

  const char* copyright = "";
  ProgramVersion().QueryValue("LegalCopyright", &copyright);
  struct TextLine {
    int id;
    QString text;
    QRect rect;
  };
  for (const TextLine& line : {
           TextLine{kBannerLabel, QString::fromStdString(ProgramVersionText()),
                    units.rect(46, 13, 247, 8)},
           TextLine{kNoticeLabel, QString::fromUtf8(copyright), units.rect(45, 29, 247, 8)},
       }) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::number(line.id));
    label->setTextFormat(Qt::PlainText);  // no markup and no mnemonics in the texts
    label->setText(line.text);
    // The extra 4 units go below the line, so the banner covers 13 to 25 and still ends above the
    // notice at 29.
    label->setGeometry(line.rect.adjusted(0, 0, 0, units.y(4)));
  }

  QRect ok_rect = units.rect(243, 50, 50, 14);
  // The desktop's style may need a button taller than 14 units.
  ok_rect.setHeight(std::max(ok_rect.height(), ok->sizeHint().height()));
  ok->setGeometry(ok_rect);
  // 50 + 14 + 7 gives the 71 units; a taller button pushes the lower edge down and keeps the
  // 7-unit margin.
  setFixedSize(units.x(300), std::max(units.y(71), ok_rect.bottom() + units.y(7)));
}

void ShowAboutBox(QWidget* parent) {
  CAboutDlg dialog(parent);
  dialog.exec();
}
