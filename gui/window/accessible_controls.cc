#include "gui/window/accessible_controls.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "gui/help/context_help.h"
#include "gui/settings/dialog_widgets.h"

namespace {

// The text of the label whose buddy `widget` is; empty without one.
QString LabelText(const QWidget& client, const QWidget* widget) {
  for (const QLabel* label : client.findChildren<QLabel*>()) {
    if (label->buddy() == widget) return label->text();
  }
  return {};
}

QString OwnName(const QWidget& client, QWidget& widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return SpokenText(button->text());
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) return SpokenText(group->title());
  if (auto* label = qobject_cast<QLabel*>(&widget)) return SpokenText(label->text());
  return SpokenText(LabelText(client, &widget));
}

}  // namespace

// "Save && &load:" becomes "Save & load": the doubled ampersand is parked as U+FFFF while single
// ones go. Trimming comes first so that trailing spaces cannot hide the colon.
QString SpokenText(QString text) {
  text.replace("&&", QChar(0xFFFF));  // an escaped ampersand stays
  text.remove('&');
  text.replace(QChar(0xFFFF), "&");
  text = text.trimmed();
  if (text.endsWith(':')) text.chop(1);
  return text;
}

void DescribeControls(QWidget& client, const std::map<std::uint32_t, std::string>& topics) {
  // In the order the controls were made, so a field is named before the
  // arrows beside it take its name.
  for (QWidget* widget : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    bool numbered = false;
    const int id = widget->objectName().toInt(&numbered);
    if (!numbered) continue;
    if (widget->accessibleName().isEmpty()) widget->setAccessibleName(OwnName(client, *widget));
    if (widget->accessibleDescription().isEmpty()) {
      if (const std::optional<std::uint32_t> topic = ContextHelpTopic(id)) {
        const auto text = topics.find(*topic);
        if (text != topics.end()) {
          widget->setAccessibleDescription(QString::fromStdString(text->second));
        }
      }
    }
    if (auto* arrows = dynamic_cast<UpDownControl*>(widget)) arrows->NameArrows();
  }
}
