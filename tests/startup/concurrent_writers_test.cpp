// Two writers in one data set at once: `korrimo --import` processes beside
// each other, and beside this process doing what the running copy does (a
// global change, a contact editor, a drag). The order in which they meet is
// forced by holding the data set's lock here, never left to timing.
#include "contacteditor/slot_hold.h"
#include "groups/global_change.h"
#include "interchange/transfer.h"
#include "interchange/vcard.h"
#include "mainwindow/moves.h"
#include "store/data_set_lock.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/records.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace korrimo {
namespace {

constexpr int kWaitMs = 60000;

struct Stored {
  ContactRecord record;
  QByteArray notes;
};

// An import in a process of its own, with its output kept.
struct Import {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  QByteArray out;
  QByteArray err;

  void Read() {
    out += process->readAllStandardOutput();
    err += process->readAllStandardError();
  }
  // True once the import says that it waits for another copy; false when it
  // ended, or went on, without waiting.
  bool WaitsForTheLock() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!err.contains("waiting until it has finished")) {
      if (process->state() == QProcess::NotRunning || std::chrono::steady_clock::now() > until)
        return false;
      process->waitForReadyRead(100);
      Read();
    }
    return true;
  }
  int Finish() {
    process->waitForFinished(kWaitMs);
    Read();
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
  }
};

std::vector<Card> Cards(const QString& prefix, int count, int notesBytes, const QString& number) {
  std::vector<Card> cards;
  for (int i = 0; i < count; ++i) {
    const QString name = QString("%1 %2").arg(prefix).arg(i, 3, 10, QChar('0'));
    // Notes that tell whose they are all the way through.
    QString notes = name.repeated(notesBytes / name.size() + 1).left(notesBytes);
    cards.push_back({name, number, {}, {}, notes, {}, {}});
  }
  return cards;
}

class ConcurrentWriters : public ::testing::Test {
 protected:
  ConcurrentWriters() {
    // A program folder of its own, for the common data folder it makes.
    QDir().mkpath(home.file("prog"));
    QFile::copy(KORRIMO_BINARY, Program());
    QFile::copy(KORRIMO_COMMANDS_BINARY, home.file("prog/korrimo-commands"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SettingsRecord settings;
    settings.DataLocation = 0;  // the private data set, root or not
    QFile dial(folder + "Dial.ini");
    dial.open(QIODevice::WriteOnly);
    dial.write(Encode(settings));
    dial.close();
    state.DataFolder = folder;
    state.folders.PrivateDataFolder = folder;
    state.settings = settings;
  }

  QString Program() const { return home.file("prog/korrimo"); }

  Import StartImport(const std::vector<Card>& cards, const QString& name,
                     const QStringList& options = {}) {
    const QString file = home.file(name);
    QFile vcf(file);
    vcf.open(QIODevice::WriteOnly);
    vcf.write(WriteVCards(cards));
    vcf.close();
    Import import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.file("share"));
    env.insert("XDG_RUNTIME_DIR", home.path());  // no running copy to tell
    import.process->setProcessEnvironment(env);
    import.process->start(Program(), QStringList{"--import", file} + options);
    import.process->waitForStarted(kWaitMs);
    return import;
  }

  // Every contact in the data set by name, with its notes.
  std::map<QString, Stored> Contents() {
    std::map<QString, Stored> contents;
    for (int g = 0; g < kGroupCount; ++g) {
      if (!QFile::exists(GroupFilePath(folder, g))) continue;
      const auto records = *ReadGroup(folder, g);
      for (int s = 0; s < kSlotCount; ++s) {
        if (records[s] == BlankContactRecord()) continue;
        const QString path = NotesFilePath(folder, g, s);
        const QByteArray notes =
            QFile::exists(path) ? ReadNotesBytes(path, 1 << 24)->value_or("") : "";
        EXPECT_EQ(contents.count(records[s].MainEntry.Name), 0u)
            << "twice: " << records[s].MainEntry.Name.toStdString();
        contents[records[s].MainEntry.Name] = {records[s], notes};
      }
    }
    return contents;
  }

  // Each card is in, whole, with its own notes.
  void ExpectAllIn(const std::vector<Card>& cards) {
    const auto contents = Contents();
    for (const Card& card : cards) {
      const auto found = contents.find(card.name);
      ASSERT_NE(found, contents.end()) << "lost: " << card.name.toStdString();
      EXPECT_EQ(found->second.notes, NotesBytes(card.notes)) << card.name.toStdString();
    }
  }

  test::TempFolder home;
  const QString folder = home.file("share/Varnel Software/Korrimo_Data/");
  test::FakePlatform platform;
  State state{platform};
};

TEST_F(ConcurrentWriters, AnImportWaitsForTheDataSetAndWritesNothingMeanwhile) {
  const auto cards = Cards("Ann", 90, 300, "555");
  std::optional<DataSetLock> other = *DataSetLock::TryTake(folder);
  Import import = StartImport(cards, "ann.vcf");
  ASSERT_TRUE(import.WaitsForTheLock()) << import.out.toStdString() << import.err.toStdString();
  EXPECT_TRUE(Contents().empty());
  other.reset();
  ASSERT_EQ(import.Finish(), 0) << import.err.toStdString();
  EXPECT_TRUE(import.out.contains("Imported 90 of 90")) << import.out.toStdString();
  ExpectAllIn(cards);
}

TEST_F(ConcurrentWriters, TwoImportsAtOnceKeepEveryContactWithItsOwnNotes) {
  const auto alpha = Cards("Alpha", 90, 2000, "1");
  const auto beta = Cards("Beta", 90, 100, "2");
  // Both start while the data set is held, and go for it together.
  std::optional<DataSetLock> other = *DataSetLock::TryTake(folder);
  Import first = StartImport(alpha, "alpha.vcf");
  Import second = StartImport(beta, "beta.vcf");
  ASSERT_TRUE(first.WaitsForTheLock()) << first.out.toStdString();
  ASSERT_TRUE(second.WaitsForTheLock()) << second.out.toStdString();
  other.reset();
  for (Import* import : {&first, &second}) {
    ASSERT_EQ(import->Finish(), 0) << import->err.toStdString();
    EXPECT_TRUE(import->out.contains("Imported 90 of 90")) << import->out.toStdString();
  }
  EXPECT_EQ(Contents().size(), 180u);
  ExpectAllIn(alpha);
  ExpectAllIn(beta);
}

// The change reads each group file whole and writes it back whole: done
// while the import writes, it would blank the new contacts. One waits for
// the other, and the change applies to all or none of the imported ones.
TEST_F(ConcurrentWriters, AGlobalChangeDuringAnImportLosesNoContact) {
  const auto old = Cards("Old", 10, 50, "555-1000");
  ImportCards(platform, folder, old, std::nullopt, {});
  const auto imported = Cards("Imp", 90, 500, "555 1000");
  std::optional<DataSetLock> other = *DataSetLock::TryTake(folder);
  Import import = StartImport(imported, "imp.vcf");
  ASSERT_TRUE(import.WaitsForTheLock()) << import.out.toStdString();
  // Let go while the change waits: the import and the change then go for
  // the data set together. A change refused as busy is given again, as the
  // user would.
  QTimer::singleShot(0, [&other] { other.reset(); });
  std::optional<int> changed;
  for (int tries = 0; !changed && tries < 20; ++tries)
    changed = ChangeNumbers(platform, folder, "5551000", "777");
  ASSERT_EQ(import.Finish(), 0) << import.err.toStdString();
  ASSERT_TRUE(changed);
  ExpectAllIn(old);
  ExpectAllIn(imported);
  int now = 0;
  for (const auto& [name, stored] : Contents()) now += stored.record.MainEntry.Number == "777";
  EXPECT_EQ(now, *changed);
  EXPECT_TRUE(*changed == 10 || *changed == 100) << *changed;
  for (const Card& card : old) {
    EXPECT_EQ(Contents()[card.name].record.MainEntry.Number, "777");
  }
}

// The same with the import's writes made here, at the one moment that
// matters: while the change waits for the data set, before it reads a file.
TEST_F(ConcurrentWriters, AGlobalChangeReadsNoFileWhileAnImportHoldsTheDataSet) {
  const auto old = Cards("Old", 10, 50, "555-1000");
  ImportCards(platform, folder, old, std::nullopt, {});
  const QByteArray before = home.read("share/Varnel Software/Korrimo_Data/Group0.dat");
  std::optional<DataSetLock> import = *DataSetLock::TryTake(folder);
  bool untouchedWhileHeld = false;
  ContactRecord imported;
  imported.MainEntry = {kWhite, "Imp", "555 1000", ""};
  QTimer::singleShot(0, [&] {
    untouchedWhileHeld = home.read("share/Varnel Software/Korrimo_Data/Group0.dat") == before;
    EXPECT_TRUE(WriteContact(folder, 0, 20, imported));
    import.reset();
  });
  const std::optional<int> changed = ChangeNumbers(platform, folder, "5551000", "777");
  QCoreApplication::processEvents();
  EXPECT_TRUE(untouchedWhileHeld);
  EXPECT_EQ(changed, 11);
  EXPECT_EQ(ReadContact(folder, 0, 20)->MainEntry.Name, "Imp");
  EXPECT_EQ(ReadContact(folder, 0, 20)->MainEntry.Number, "777");
}

// A contact open in another copy's editor is written back whole when that
// editor saves: the change leaves its record to it, bytes and count.
TEST_F(ConcurrentWriters, AGlobalChangeLeavesARecordOpenInAnotherCopysEditorAlone) {
  ImportCards(platform, folder, Cards("Old", 5, 10, "555"), std::nullopt, {});
  const QByteArray held = Encode(*ReadContact(folder, 0, 2));
  const SlotLock editor(GroupFilePath(folder, 0), 2);
  EXPECT_EQ(ChangeNumbers(platform, folder, "555", "777"), 4);
  EXPECT_EQ(Encode(*ReadContact(folder, 0, 2)), held);
  for (int s : {0, 1, 3, 4}) EXPECT_EQ(ReadContact(folder, 0, s)->MainEntry.Number, "777");
}

// Two copies' editors on one slot would each write their own contact there.
TEST_F(ConcurrentWriters, OneSlotOpensInOneEditorAtATime) {
  EXPECT_TRUE(ReadGroup(folder, 0));
  std::optional<SlotLock> first;
  ASSERT_EQ(TakeSlotForEditor(state, 0, 7, "", first), SlotOpening::Ready);
  std::optional<SlotLock> second;
  EXPECT_EQ(TakeSlotForEditor(state, 0, 7, "", second), SlotOpening::InUse);
  EXPECT_FALSE(second);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.contains("another copy of Korrimo"));
  first.reset();
  EXPECT_EQ(TakeSlotForEditor(state, 0, 7, "", second), SlotOpening::Ready);
}

// The editor writes its whole record back when it saves: the import must
// not have put a contact into its slot meanwhile, and an editor must not
// open on a slot that the import filled after the column was loaded.
TEST_F(ConcurrentWriters, AnEditorAndAnImportInTheSameGroupKeepBothContacts) {
  EXPECT_TRUE(ReadGroup(folder, 0));  // the column shows group 0, all empty
  const auto cards = Cards("Imp", kSlotCount, 4000, "1");
  std::optional<DataSetLock> other = *DataSetLock::TryTake(folder);
  Import import = StartImport(cards, "imp.vcf", {"--group", "1"});
  ASSERT_TRUE(import.WaitsForTheLock()) << import.out.toStdString();
  std::optional<SlotLock> editor;
  ASSERT_EQ(TakeSlotForEditor(state, 0, 29, "", editor), SlotOpening::Ready);
  other.reset();
  EXPECT_EQ(import.Finish(), 3) << "group 1 is full";
  EXPECT_TRUE(import.out.contains("Imported 29 of 30")) << import.out.toStdString();
  EXPECT_FALSE(import.out.contains("slot 30")) << import.out.toStdString();
  // The editor's save, then its close.
  ContactRecord typed;
  typed.MainEntry = {kWhite, "Editor Typed", "", ""};
  EXPECT_TRUE(WriteNotesBytes(NotesFilePath(folder, 0, 29), "typed"));
  EXPECT_TRUE(WriteContact(folder, 0, 29, typed));
  editor.reset();
  ExpectAllIn(std::vector<Card>(cards.begin(), cards.end() - 1));
  EXPECT_EQ(Contents()["Editor Typed"].notes, "typed");
  // Slot 6 looked empty in the column, but the import has filled it since.
  std::optional<SlotLock> late;
  EXPECT_EQ(TakeSlotForEditor(state, 0, 5, "", late), SlotOpening::Changed);
  EXPECT_FALSE(late);
  EXPECT_EQ(ReadContact(folder, 0, 5)->MainEntry.Name, "Imp 005");
}

// A drop into a slot of the group that an import fills: whichever gets the
// data set first, the dragged contact is in exactly one place and every
// imported one is in with its notes.
TEST_F(ConcurrentWriters, ADropWhileAnImportFillsTheTargetGroupLosesNothing) {
  state.ColumnGroups = {0, 1, 2};
  for (int g : {0, 1, 2}) EXPECT_TRUE(ReadGroup(folder, g));
  const std::vector<Card> dragged = {{"Dragged", "9", {}, {}, "dragged notes", {}, {}}};
  ImportCards(platform, folder, dragged, 2, {});
  const auto cards = Cards("Imp", 40, 1000, "1");
  std::optional<DataSetLock> other = *DataSetLock::TryTake(folder);
  Import import = StartImport(cards, "imp.vcf");
  ASSERT_TRUE(import.WaitsForTheLock()) << import.out.toStdString();
  QTimer::singleShot(0, [&other] { other.reset(); });
  state.drag = {Qt::LeftButton, 0, 0, DragSource::Contact(Column(3), 0)};
  ShownColumn shown;
  shown[0] = "Dragged";
  const DropResult result = Drop(state, {DropTarget::Kind::Slot, Column(1), 3, true}, shown);
  ASSERT_EQ(import.Finish(), 0) << import.err.toStdString();
  EXPECT_TRUE(result == DropResult::Moved || result == DropResult::Changed ||
              result == DropResult::Busy);
  EXPECT_EQ(Contents().size(), 41u);
  ExpectAllIn(cards);
  ExpectAllIn(dragged);
  if (result == DropResult::Moved) {
    EXPECT_EQ(ReadContact(folder, 0, 3)->MainEntry.Name, "Dragged");
  }
}

}  // namespace
}  // namespace korrimo
