/*
 * Gives each slot a stable UID by hashing the folder path, group and slot, separated by newlines,
 * into a version-5 UUID under a fixed name space.
 */
#include "interchange/uid.h"

#include <QDir>
#include <QUuid>

namespace korrimo {
namespace {

// This program's own name space for UUIDs of contacts.
constexpr QUuid kContactSpace(0x64887a76, 0x9b9c, 0x492b, 0x8c, 0xb3, 0xdf, 0x75, 0x4a, 0xb5, 0x24,
                              0xf4);

}  // namespace

QString ContactUid(const QString& folder, int group, int slot) {
  // The cleaned absolute path lets relative or "..”-laden spellings of one folder give the same
  // UID.
  const QString place = QStringLiteral("%1\n%2\n%3")
                            .arg(QDir::cleanPath(QDir(folder).absolutePath()))
                            .arg(group)
                            .arg(slot);
  return QUuid::createUuidV5(kContactSpace, place).toString(QUuid::WithoutBraces);
}

}  // namespace korrimo
