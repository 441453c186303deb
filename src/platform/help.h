#pragma once
#include <QString>

class QWidget;

namespace tp {

// Opens the program's help window at the contents page of the given help file (HTML).
// A missing or unreadable file is reported inside that window.
void showHelpContents(QWidget* owner, const QString& helpFile);

}  // namespace tp
