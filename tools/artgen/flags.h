// Team flags for the squad window's status bar.
#pragma once

#include <QImage>
#include <QString>

namespace art {

inline constexpr int kFlagWidth = 30;
inline constexpr int kFlagHeight = 20;

// ISO 3166 code of the team's flag picture, or empty for a flag we draw ourselves (England)
// or a name that is not on the team list.
QString flagCode(const QString &team);

// The flag, kFlagWidth x kFlagHeight times `scale` (1, or 2 for its twin), from
// `flagDir`/<code>.png (scaled) or drawn. Returns a null image and sets `error` when the source
// picture is missing.
QImage makeFlag(const QString &team, const QString &flagDir, QString *error, int scale = 1);

} // namespace art
