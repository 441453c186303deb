#pragma once
// The one way the program connects a control's event to its handler: the handler runs
// through guarded(), so an error it raises is reported in the error box and the program
// goes on, and it receives the signal's arguments (a grid's cell, a tab's index), or
// none when it takes none.
#include <QObject>
#include <type_traits>
#include <utility>

#include "platform/dialogs.h"

namespace tp {

template <typename Sender, typename Class, typename... Args, typename F>
QMetaObject::Connection onEvent(Sender* sender, void (Class::*signal)(Args...), QObject* context, F handler) {
  if constexpr (std::is_invocable_v<const F&, Args...>)
    return QObject::connect(sender, signal, context, [handler](Args... args) {
      guarded([&] { handler(std::forward<Args>(args)...); });
    });
  else
    return QObject::connect(sender, signal, context, [handler] { guarded(handler); });
}

}  // namespace tp
