#pragma once

#include <QPoint>
#include <QString>

namespace korrimo {

// Where the About box's frame goes, in twips: over the main window's
// control panel, just below its title bar.
QPoint AboutPlace(QPoint mainFrameTwips, QPoint controlsFrameTwips, int captionHeightTwips);

// The page the upgrades link opens: the program's documentation as a local
// file, beside the program or where the installed layout keeps it; empty
// when neither is there.
QString UpgradesAddress(const QString& programFolder);

}  // namespace korrimo
