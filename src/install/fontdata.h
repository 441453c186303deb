#pragma once
// The record every preview list entry carries: the font's family name and its file's name.
// Entries share one record (copies and moves keep the same object), so it lives as long
// as some list still refers to it.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>

struct TFontData {
  QString FontName;  // the family name
  QString FileName;  // the file's name without its folder
  int FaceIndex = 0;  // the face's index in its file (a collection's faces count from 0)
};

using TFontDataPtr = std::shared_ptr<const TFontData>;
Q_DECLARE_METATYPE(TFontDataPtr)

inline TFontDataPtr fontDataOf(const QVariant& object) {
  return object.value<TFontDataPtr>();
}
