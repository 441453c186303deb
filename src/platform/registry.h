#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace tp {

// The user's font folder ($XDG_DATA_HOME/fonts, by default ~/.local/share/fonts), created
// when missing, without a trailing '/'. Empty when no such folder can be named. A folder
// that cannot be created is still returned: copying a font into it then fails and says
// where.
QString userFontsFolder();

// The installed-fonts store: string values (a font's full name + " (True Type)" -> its
// file name in the font folder), kept in a small file of the user's data folder
// ($XDG_DATA_HOME/typarium/installed-fonts.json) and replaced atomically at each write.
// A missing store holds no value; it is created by the first write.
//
// ValueExists also says yes for every font that fontconfig already knows by its full
// name (read-only values: a font the system has is installed).
class TFontRegistry {
public:
  static QString storePath();  // empty when no data folder can be named

  static bool ValueExists(const QString& name);
  // False when the store could not be read (a damaged file) or written.
  static bool WriteString(const QString& name, const QString& data);
  static bool DeleteValue(const QString& name);
  // The store's own values, sorted by name without regard to case.
  static QList<QPair<QString, QString>> Values();
  // The data of a value of the store itself (not fontconfig's); empty when there is none.
  static QString ReadString(const QString& name);
};

}  // namespace tp
