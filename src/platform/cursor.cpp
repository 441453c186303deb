/*
 * Pushes Qt's wait cursor when constructed and pops it when destroyed, so instances nest.
 */
#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tp {

HourglassCursor::HourglassCursor() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
HourglassCursor::~HourglassCursor() {
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace tp
