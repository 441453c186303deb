/*
 * Asks the X server, over Qt's own connection, for a window's place and frame extents, and joins
 * them into two rectangles in Qt's coordinates. Each step needs the one before: a created native
 * window, the atom, the property and geometry, then the position on the root. A failed check ends
 * in nullopt.
 */
#include "platform/windowframe.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tp {

namespace {

// xcb allocates its replies with malloc, so they must be released with free, not delete.
struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
  static xcb_atom_t atom = XCB_ATOM_NONE;
  if (atom == XCB_ATOM_NONE) {
    static const char name[] = "_NET_FRAME_EXTENTS";
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    // Only a successful answer is kept; after a failure the next call asks again.
    if (r) atom = r->atom;
  }
  return atom;
}

}  // namespace

std::optional<WindowFrame> windowManagerFrame(const QWidget* window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
    return std::nullopt;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  const xcb_atom_t atom = frameExtentsAtom(c);
  if (!c || !id || atom == XCB_ATOM_NONE) return std::nullopt;

  // Both questions go out before either answer is awaited: one round trip.
  const auto extentsCookie = xcb_get_property(c, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4);
  const auto geometryCookie = xcb_get_geometry(c, id);
  Reply<xcb_get_property_reply_t> extents(xcb_get_property_reply(c, extentsCookie, nullptr));
  Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
  // Four extents of 32 bits make 16 bytes; a property not yet set has type none and is refused
  // here.
  if (!extents || !geometry || extents->type != XCB_ATOM_CARDINAL || extents->format != 32 ||
      xcb_get_property_value_length(extents.get()) != 16)
    return std::nullopt;
  // The geometry's own position is relative to the parent, which may be the window manager's
  // frame, so the client's corner is translated to the root window.
  Reply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, id, geometry->root, 0, 0), nullptr));
  if (!onRoot) return std::nullopt;

  // Left, right, top, bottom, in the server's pixels; Qt's coordinates divide by the scale.
  const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
  const QRect client(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height);
  // With extents 4, 4, 24, 4, a client at (100, 130) of 800 x 600 gets a frame at (96, 106) of 808
  // x 628.
  const QRect frame = client.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
  const qreal scale = window->devicePixelRatioF();
  const auto logical = [scale](const QRect& r) {
    return scale == 1.0 ? r
                        : QRect(qRound(r.x() / scale), qRound(r.y() / scale), qRound(r.width() / scale),
                                qRound(r.height() / scale));
  };
  return WindowFrame{logical(frame), logical(client)};
}

}  // namespace tp
