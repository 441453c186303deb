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

template <typename Sender, typename Signal, typename F>
QMetaObject::Connection onEvent(Sender* sender, Signal signal, QObject* context, F handler) {
  return QObject::connect(sender, signal, context, [handler](auto&&... args) {
    guarded([&] {
      if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
        handler(std::forward<decltype(args)>(args)...);
      else
        handler();
    });
  });
}

}  // namespace tp
