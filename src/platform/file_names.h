#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace korrimo {

// File names are bytes; the system spells them in UTF-8. A name that is not
// valid UTF-8 (a folder named in Latin-1, say) must still reach the same
// folder when converted back, so every byte that is not part of a valid
// UTF-8 sequence is kept as the lone surrogate U+DC00 + byte and turned back
// into that byte. EncodeName(DecodeName(b)) == b for every byte string.
QString DecodeName(const QByteArray& bytes);
QByteArray EncodeName(const QString& name);

// The names in `folder` (decoded as above) that `keep` accepts; none when
// the folder cannot be read.
QStringList FolderNames(const QString& folder, const std::function<bool(const QString&)>& keep);

}  // namespace korrimo
