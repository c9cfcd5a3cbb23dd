// The export of a data set as vCards of either version, on standard output:
// `write_vcards <data folder> 3|4`. The round trip test hands what it writes
// to other programs.
#include "interchange/transfer.h"
#include "interchange/vcard_writer.h"
#include "support/fake_platform.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: write_vcards <data folder> 3|4\n", stderr);
    return 2;
  }
  korrimo::test::FakePlatform platform;
  // The data files' paths are the folder's with their names appended.
  const QString folder = QFile::decodeName(argv[1]) + '/';
  const auto version =
      QByteArray(argv[2]) == "4" ? korrimo::VCardVersion::Four : korrimo::VCardVersion::Three;
  const QByteArray bytes =
      korrimo::WriteVCards(korrimo::ExportCards(platform, folder, std::nullopt), version);
  return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) ==
                 std::size_t(bytes.size())
             ? 0
             : 1;
}
