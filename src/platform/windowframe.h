#pragma once

#include <QRect>
#include <optional>

class QWidget;

namespace tp {

struct WindowFrame {
  QRect frame;   // title bar and borders included
  QRect client;  // the window's own area
};

// The window manager's frame round a shown top-level window, in the desktop's coordinates, as
// the X server holds it now: the client area's place on the root window and the frame extents
// that the window manager wrote on the window. Nothing while the window has no frame yet, or
// off X11. Qt's own frameGeometry() can lag: it keeps margins read before the window manager
// drew the frame until the next configure event, which may never come.
std::optional<WindowFrame> windowManagerFrame(const QWidget* window);

}  // namespace tp
