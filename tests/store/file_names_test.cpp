#include "platform/file_names.h"
#include "store/folders.h"
#include "store/settings.h"

#include "support/fake_platform.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace korrimo {
namespace {

TEST(FileNames, EveryByteStringComesBackAsItWas) {
  const QByteArray cases[] = {
      "/home/ann/.local/share",
      "/home/j\xc3\xbcrgen",                 // valid UTF-8
      "/data/caf\xe9",                       // Latin-1
      "/x/\xc3",                             // cut sequence at the end
      "/x/\xc3(",                            // cut sequence inside
      "/x/\xc0\xaf",                         // overlong "/"
      "/x/\xed\xa0\x80",                     // an encoded surrogate
      "/x/\xf4\x90\x80\x80",                 // beyond U+10FFFF
      "/x/\xf0\x9f\x93\x9e",                 // a character outside the BMP
      "/x/\xff\xfe\x80\xbf",                 // bytes that never start a character
      QByteArray("/x/\xed\xb3\xa9\xe9", 8),  // the escape of 0xE9 spelled in UTF-8, then 0xE9
  };
  for (const QByteArray& bytes : cases) {
    EXPECT_EQ(EncodeName(DecodeName(bytes)), bytes) << bytes.toHex().toStdString();
  }
  EXPECT_EQ(DecodeName("/home/j\xc3\xbcrgen/\xf0\x9f\x93\x9e"),
            QString::fromUtf8("/home/j\xc3\xbcrgen/\xf0\x9f\x93\x9e"));
  EXPECT_NE(DecodeName("/data/caf\xe9"), DecodeName("/data/caf\xef\xbf\xbd"));
}

TEST(FileNames, ADataFolderWhoseNameIsNotUtf8IsTheFolderThatExists) {
  test::TempFolder home;
  // Data made by an earlier start, in a folder named in Latin-1.
  const QByteArray share = QFile::encodeName(home.path()) + "caf\xe9";
  const QByteArray data = share + "/Varnel Software/Korrimo_Data";
  const test::ByteNamedFolder shareFolder(share);
  for (const QByteArray& level : {share + "/Varnel Software", data}) {
    ASSERT_EQ(::mkdir(level.constData(), 0700), 0);
  }
  SettingsRecord saved;
  saved.HotKeyChoice = 9;
  const QByteArray bytes = Encode(saved);
  FILE* file = std::fopen((data + "/Dial.ini").constData(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
  std::fclose(file);

  test::FakePlatform platform;
  platform.userDataFolder = DecodeName(share);
  platform.programFolder = home.path();
  const Folders folders = ResolveFolders(platform);
  EXPECT_EQ(EncodeName(folders.PrivateDataFolder), data + '/');
  const LoadedSettings loaded = *LoadSettings(platform, folders.PrivateDataFolder);
  EXPECT_FALSE(loaded.firstStart);
  EXPECT_EQ(loaded.settings.HotKeyChoice, 9);
  // No second folder beside it.
  QList<QByteArray> names = test::NamesIn(home.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (QList<QByteArray>{"Data", "caf\xe9"}));
}

}  // namespace
}  // namespace korrimo
