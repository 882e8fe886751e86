// The names and descriptions that screen readers give the main window's
// controls: each is named by its own text or by the label before it, and
// described by its context-help text.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <string>

// `text` as read aloud: without its mnemonic marks and a closing colon.
QString SpokenText(QString text);

// Names and describes every numbered control in `client` that has no
// accessible name of its own yet, with the help texts of `topics`.
void DescribeControls(QWidget& client, const std::map<std::uint32_t, std::string>& topics);
