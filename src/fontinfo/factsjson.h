#pragma once
// The facts of a face as JSON, for typarium --info and for scripts.
#include <QJsonArray>
#include <QJsonObject>

#include "fontinfo/fontfacts.h"

namespace tp {

// {"file": ..., "face": 0, "format": ..., "names": [...], ...}; a face without facts is
// {"file": ..., "face": N, "error": "..."}.
QJsonObject factsToJson(const FaceResult& result, const QString& path);

}  // namespace tp
