#pragma once
#include <QString>

class QWidget;

namespace tp {

// Opens the program's help window at the contents page of the given help file (HTML;
// its name may end in .HLP). One window serves every call: it is shown again, raised and
// brought back to the top of the file, which is read afresh. A missing or unreadable
// file is reported inside that window.
void showHelpContents(const QString& helpFile);

// The help window, or null before the first call.
QWidget* helpWindowForTesting();
// Deletes the help window; the application object calls it on its way out.
void destroyHelpWindow();

}  // namespace tp
