#include "options/about_rules.h"

#include <QFileInfo>
#include <QUrl>

namespace korrimo {

QPoint AboutPlace(QPoint mainFrameTwips, QPoint controlsFrameTwips, int captionHeightTwips) {
  return {mainFrameTwips.x() + controlsFrameTwips.x() + 90,
          mainFrameTwips.y() + controlsFrameTwips.y() + captionHeightTwips + 60};
}

// Encoded, the address is plain ASCII whatever the folder's name, so the
// hand-off file keeps it whole.
QString UpgradesAddress(const QString& programFolder) {
  for (const char* place : {"README.md", "../../share/doc/korrimo/README.md"}) {
    const QFileInfo file(programFolder + place);
    if (file.isFile()) {
      return QString::fromLatin1(QUrl::fromLocalFile(file.canonicalFilePath()).toEncoded());
    }
  }
  return {};
}

}  // namespace korrimo
