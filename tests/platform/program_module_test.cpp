#include "platform/program_module.h"

#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// The modules as built, in the program's folder, each with its entry point
// under the name the program asks for.
TEST(ProgramModule, EveryModuleHasTheEntryTheProgramAsksFor) {
  for (const ModuleName name : {kPrintModule, kSerialModule, kSoundModule}) {
    ProgramModule module(KORRIMO_MODULE_FOLDER, name);
    EXPECT_NE(module.Get<void()>(), nullptr) << module.Problem().toStdString();
  }
  ProgramModule sound(KORRIMO_MODULE_FOLDER, kSoundModule);
  std::unique_ptr<AlertPlayer> player;
  sound.Get<AlertPlayerEntry>()(player);
  EXPECT_NE(player, nullptr);
}

// A module that is missing, or is no module, or lacks its entry: no entry,
// and the problem names the file.
TEST(ProgramModule, AMissingOrBrokenModuleSaysWhichFileAndWhy) {
  test::TempFolder folder;
  ProgramModule missing(folder.path(), kPrintModule);
  EXPECT_EQ(missing.Get<DefaultPrinterEntry>(), nullptr);
  EXPECT_TRUE(missing.Problem().startsWith(folder.path() + "korrimo-print.so: "))
      << missing.Problem().toStdString();
  QFile junk(folder.path() + "korrimo-sound.so");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(
      "\x7f"
      "ELF but nothing more");
  junk.close();
  ProgramModule broken(folder.path(), kSoundModule);
  EXPECT_EQ(broken.Get<AlertPlayerEntry>(), nullptr);
  EXPECT_TRUE(broken.Problem().contains("korrimo-sound.so")) << broken.Problem().toStdString();
  ProgramModule wrongEntry(KORRIMO_MODULE_FOLDER, {kSoundModule.file, kPrintModule.entry});
  EXPECT_EQ(wrongEntry.Get<DefaultPrinterEntry>(), nullptr);
  EXPECT_TRUE(wrongEntry.Problem().contains("KorrimoDefaultPrinter"))
      << wrongEntry.Problem().toStdString();
}

}  // namespace
}  // namespace korrimo
