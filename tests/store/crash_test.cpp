// Every operation that writes several files, carried out by the program's
// own code in a separate process (crash_driver), is killed after each of its
// file calls in turn and run on a disk that fills up at each of its writes
// in turn (crash_shim). After a kill and the next start's recovery, and after
// a full disk without any recovery, every contact must be whole under exactly
// one slot: the data set is as it was before or as the finished operation
// leaves it, and none of the program's own files is left over.
#include "store/group_files.h"
#include "store/journal.h"
#include "store/own_files.h"
#include "store/recovery.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

extern char** environ;

namespace korrimo {
namespace {

using test::TempFolder;

// Far more file calls than any operation here makes: a loop that gets this
// far never finishes.
constexpr int kMostCalls = 400;

// ---- what a data set holds

struct Slot {
  QByteArray record;                // empty for a blank one
  std::optional<QByteArray> notes;  // nothing without a notes file
  bool operator==(const Slot&) const = default;
};

// Every slot with a contact or a notes file, keyed "group.slot", the group
// styles, and every other file but the settings and the lock file.
struct Contents {
  std::map<QString, Slot> filled;
  std::vector<GroupStyleRecord> styles;
  QStringList others;
  bool operator==(const Contents&) const = default;

  Contents OfGroup(const QString& group) const {
    Contents part;
    for (const auto& [key, slot] : filled)
      if (key.startsWith(group + '.')) part.filled[key] = slot;
    return part;
  }
};

void PrintTo(const Contents& c, std::ostream* os) {
  for (const auto& [key, slot] : c.filled) {
    *os << "\n  " << key.toStdString() << ": "
        << DecodeContactRecord(slot.record).MainEntry.Name.toStdString() << ", notes "
        << (slot.notes ? std::to_string(slot.notes->size()) + " bytes" : "none");
  }
  for (const QString& other : c.others) *os << "\n  other file " << other.toStdString();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Contents ContentsOf(const QString& folder) {
  const QRegularExpression groupFile("^Group(\\d+)\\.dat$");
  const QRegularExpression notesFile("^Group(\\d+)\\.(\\d+)$");
  Contents c;
  c.styles.resize(kGroupCount);
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QByteArray bytes = ReadAll(folder + name);
    if (name == "Dial.ini" || name == "Korrimo.lock") continue;
    if (name == "Groupnames.dat") {
      for (int g = 0; g < kGroupCount; ++g)
        c.styles[g] =
            DecodeGroupStyle(bytes.mid(g * GroupStyleRecord::kBytes, GroupStyleRecord::kBytes));
    } else if (const auto m = groupFile.match(name); m.hasMatch()) {
      for (int s = 0; s < kSlotCount; ++s) {
        const QByteArray record = bytes.mid(s * ContactRecord::kBytes, ContactRecord::kBytes);
        if (DecodeContactRecord(record) == BlankContactRecord()) continue;
        c.filled[m.captured(1) + '.' + QString::number(s)].record = record;
      }
    } else if (const auto n = notesFile.match(name); n.hasMatch()) {
      c.filled[n.captured(1) + '.' + n.captured(2)].notes = bytes;
    } else {
      c.others.append(name);
    }
  }
  return c;
}

// ---- the data set every case starts from: columns show groups 3, 4 and 7

const QStringList kColumns{"3", "4", "7"};

void WriteContactWithNotes(TempFolder& data, int group, int slot, const QString& name,
                           const QString& number, const std::optional<QByteArray>& notes) {
  ContactRecord record;
  record.MainEntry = {0x00C0FFC0, name, number, name.toLower() + "@example.org"};
  record.ExtraNames[2] = name + " at home";
  record.ExtraNumbers[2] = number;
  EXPECT_TRUE(WriteContact(data.path(), group, slot, record));
  if (notes) data.write(QStringLiteral("Group%1.%2").arg(group).arg(slot), *notes);
}

void WriteDataSet(TempFolder& data) {
  EXPECT_TRUE(WriteGroupStyle(data.path(), 3, {"Friends", 1, 0, 0x0000FF00}));
  EXPECT_TRUE(WriteGroupStyle(data.path(), 4, {"Work", 0, 1, kWhite}));
  for (int g : {3, 4, 7}) EXPECT_TRUE(ReadGroup(data.path(), g));
  WriteContactWithNotes(data, 3, 0, "Ann", "555 1234", QByteArray("Ann's notes\r\n").repeated(300));
  WriteContactWithNotes(data, 3, 4, "Bob", "5551234", "Bob\r\n");
  WriteContactWithNotes(data, 3, 6, "Cid", "777", std::nullopt);
  WriteContactWithNotes(data, 4, 2, "Dee", "(555) 1234", QByteArray("Dee\r\n").repeated(500));
  data.write("Group4.3", "notes left in an empty slot");
  WriteContactWithNotes(data, 7, 0, "Eve", "888", "");
}

// Group 0 full but for its last slot, so that an import goes on into group
// 1, which has no file yet.
void FillGroupZeroButOne(TempFolder& data) {
  for (int s = 0; s < kSlotCount - 1; ++s)
    WriteContactWithNotes(data, 0, s, QStringLiteral("Full %1").arg(s), "1", std::nullopt);
}

// An empty notes file in the empty slot 3.3, where an import into group 3
// puts its third contact: its notes go into that file.
void LeaveEmptyNotes(TempFolder& data) { data.write("Group3.3", ""); }

// Three contacts for an import, into group 0, which has no file yet.
QByteArray Cards() {
  const QByteArray notes = QByteArray("A note line\\n").repeated(200);
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Imp One\r\nTEL:111\r\nNOTE:" + notes +
         "\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Imp Two\r\nTEL:222\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Imp Three\r\nNOTE:short\r\nEND:VCARD\r\n";
}

// ---- running an operation in its own process

struct DriverRun {
  bool killed = false;
  int status = -1;
  QString out;
  QString err;
};

// The driver carries out `operation` on `folder`, with the fault asked for
// ("KORRIMO_CRASH_AT=n", "KORRIMO_FULL_AT=n" or none).
DriverRun RunDriver(const QString& folder, const QStringList& operation, const QByteArray& fault) {
  TempFolder streams;
  std::vector<QByteArray> args{KORRIMO_CRASH_DRIVER, QFile::encodeName(folder)};
  for (const QString& a : kColumns + operation) args.push_back(a.toUtf8());
  std::vector<QByteArray> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!QByteArray(*e).startsWith("ASAN_OPTIONS=")) env.emplace_back(*e);
  }
  // A sanitized driver accepts a library loaded before its runtime.
  env.push_back("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0");
  env.push_back("LD_PRELOAD=" KORRIMO_CRASH_SHIM);
  env.push_back("KORRIMO_CRASH_DIR=" + QFile::encodeName(folder));
  if (!fault.isEmpty()) env.push_back(fault);
  std::vector<char*> argv;
  std::vector<char*> envp;
  for (QByteArray& a : args) argv.push_back(a.data());
  for (QByteArray& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray out = QFile::encodeName(streams.file("out"));
  const QByteArray err = QFile::encodeName(streams.file("err"));
  posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT, 0600);
  pid_t pid = 0;
  DriverRun run;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = QString::fromUtf8(streams.read("out"));
  run.err = QString::fromUtf8(streams.read("err"));
  return run;
}

// ---- the cases

// What a cut-short operation may leave.
enum class Allowed {
  BeforeOrAfter,  // the whole data set as before or as after
  EachGroup,      // each group as before or as after: the global change
  FirstOnes,      // as before with the first of the new contacts: the import
};

struct Case {
  const char* name;
  QStringList operation;  // "@cards" stands for the import's file
  Allowed allowed;
  void (*addToDataSet)(TempFolder&) = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"DragMove", {"move", "1", "0", "3", "5"}, Allowed::BeforeOrAfter},
    {"DragMoveOntoLeftNotes", {"move", "1", "4", "2", "3"}, Allowed::BeforeOrAfter},
    {"DragMoveWithoutNotes", {"move", "1", "6", "3", "6"}, Allowed::BeforeOrAfter},
    {"Copy", {"copy", "1", "0", "2", "10"}, Allowed::BeforeOrAfter},
    {"Trash", {"trash", "1", "4"}, Allowed::BeforeOrAfter},
    {"HeaderSwap", {"swap", "1", "3"}, Allowed::BeforeOrAfter},
    {"GroupDelete", {"delete-group", "1"}, Allowed::BeforeOrAfter},
    {"PickerMove", {"move-group", "3", "40"}, Allowed::BeforeOrAfter},
    {"GlobalChange", {"change-numbers", "555 1234", "555-0000"}, Allowed::EachGroup},
    {"Import", {"import", "@cards"}, Allowed::FirstOnes},
    {"ImportIntoTwoGroups", {"import", "@cards"}, Allowed::FirstOnes, FillGroupZeroButOne},
    {"ImportIntoAGroupWithContacts",
     {"import", "@cards", "3"},
     Allowed::FirstOnes,
     LeaveEmptyNotes},
    {"EditorSave", {"save", "4", "2", "Dee Changed", "new notes"}, Allowed::BeforeOrAfter},
    {"EditorSaveOnAnEmptySlot", {"save", "7", "8", "New One", "typed"}, Allowed::BeforeOrAfter},
};

class CrashTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    cards.write("cards.vcf", Cards());
    operation = GetParam().operation;
    operation.replaceInStrings("@cards", cards.file("cards.vcf"));
    TempFolder data;
    Prepare(data);
    before = ContentsOf(data.path());
    const DriverRun run = RunDriver(Canonical(data), operation, {});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    after = ContentsOf(data.path());
  }

  static void Prepare(TempFolder& data) {
    WriteDataSet(data);
    if (GetParam().addToDataSet) GetParam().addToDataSet(data);
  }

  static QString Canonical(const TempFolder& data) {
    return QFileInfo(data.path()).canonicalFilePath() + '/';
  }

  // The slots that the finished operation filled, in the order it filled them.
  QStringList NewSlots() const {
    QStringList keys;
    for (const auto& [key, slot] : after.filled)
      if (!before.filled.contains(key) || before.filled.at(key) != slot) keys.append(key);
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
      return std::pair(a.section('.', 0, 0).toInt(), a.section('.', 1).toInt()) <
             std::pair(b.section('.', 0, 0).toInt(), b.section('.', 1).toInt());
    });
    return keys;
  }

  // How many new contacts `now` holds when it is a state the case allows.
  std::optional<int> AllowedState(const Contents& now) const {
    if (now.others != before.others) return std::nullopt;
    switch (GetParam().allowed) {
      case Allowed::BeforeOrAfter:
        if (now == before) return 0;
        if (now == after) return int(NewSlots().size());
        return std::nullopt;
      case Allowed::EachGroup: {
        std::size_t seen = 0;
        for (const QString& g : kColumns) {
          const Contents part = now.OfGroup(g);
          if (part != before.OfGroup(g) && part != after.OfGroup(g)) return std::nullopt;
          seen += part.filled.size();
        }
        if (seen != now.filled.size() || now.styles != before.styles) return std::nullopt;
        return 0;
      }
      case Allowed::FirstOnes: {
        Contents expected = before;
        const QStringList added = NewSlots();
        for (int k = 0; k <= added.size(); ++k) {
          if (now == expected) return k;
          if (k < added.size()) expected.filled[added[k]] = after.filled.at(added[k]);
        }
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  TempFolder cards;
  QStringList operation;
  Contents before;
  Contents after;
};

TEST_P(CrashTest, AKillAfterAnyFileCallLeavesEveryContactWholeAfterTheNextStart) {
  int kills = 0;
  for (int n = 1;; ++n) {
    ASSERT_LT(n, kMostCalls) << "the operation never finished";
    TempFolder data;
    Prepare(data);
    const DriverRun run =
        RunDriver(Canonical(data), operation, "KORRIMO_CRASH_AT=" + QByteArray::number(n));
    if (!run.killed) {
      EXPECT_EQ(run.status, 0) << run.err.toStdString();
      EXPECT_EQ(ContentsOf(data.path()), after);
      break;
    }
    ++kills;
    EXPECT_TRUE(RecoverDataFolder(data.path()));
    const Contents now = ContentsOf(data.path());
    const std::optional<int> added = AllowedState(now);
    ASSERT_TRUE(added) << "killed after file call " << n
                       << ", then recovered:" << ::testing::PrintToString(now);
    if (GetParam().allowed != Allowed::FirstOnes) continue;
    // Each placement was told as soon as it was in (a kill between the two
    // leaves one untold), and an import of the same file again places only
    // what is missing.
    const int told = int(run.out.count(" -> "));
    EXPECT_TRUE(told == *added || told == *added - 1) << run.out.toStdString();
    const DriverRun again = RunDriver(Canonical(data), operation, {});
    EXPECT_EQ(again.out.count(": already in "), *added) << again.out.toStdString();
    EXPECT_EQ(ContentsOf(data.path()), after) << "killed after file call " << n;
  }
  EXPECT_GT(kills, 0);
}

TEST_P(CrashTest, AFullDiskAtAnyWriteFailsCleanly) {
  for (int n = 1;; ++n) {
    ASSERT_LT(n, kMostCalls) << "the operation never finished";
    TempFolder data;
    Prepare(data);
    const DriverRun run =
        RunDriver(Canonical(data), operation, "KORRIMO_FULL_AT=" + QByteArray::number(n));
    ASSERT_FALSE(run.killed);
    const Contents now = ContentsOf(data.path());
    if (run.status == 0) {
      EXPECT_EQ(now, after);
      break;
    }
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("No space left on device")) << run.err.toStdString();
    // Without any recovery: nothing half done, nothing left over.
    const std::optional<int> added = AllowedState(now);
    ASSERT_TRUE(added) << "disk full at write " << n << ::testing::PrintToString(now);
    if (GetParam().allowed == Allowed::FirstOnes) {
      EXPECT_EQ(run.out.count(" -> "), *added) << run.out.toStdString();
    } else if (now != before) {
      // Only the settings, saved after a complete change, may fail later.
      EXPECT_TRUE(run.err.contains("Dial.ini")) << run.err.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, CrashTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A recovery is itself killed at each of its steps: the next one finishes it.
TEST(CrashRecovery, ARecoveryKilledAtAnyStepIsFinishedByTheNextStart) {
  const QStringList move{"move-group", "3", "40"};
  TempFolder original;
  WriteDataSet(original);
  const Contents before = ContentsOf(original.path());
  // The move killed once its journal holds several steps to undo.
  auto killedMidway = [&](TempFolder& data) {
    for (int n = 1; n < kMostCalls; ++n) {
      QDir(data.path()).removeRecursively();
      QDir().mkpath(data.path());
      WriteDataSet(data);
      RunDriver(QFileInfo(data.path()).canonicalFilePath() + '/', move,
                "KORRIMO_CRASH_AT=" + QByteArray::number(n));
      for (const QString& name : QDir(data.path()).entryList(QDir::Files | QDir::Hidden)) {
        if (OwnKindOf(name) == OwnKind::Journal &&
            ParseJournal(ReadAll(data.file(name))).size() >= 4)
          return true;
      }
    }
    return false;
  };
  int kills = 0;
  for (int m = 1;; ++m) {
    ASSERT_LT(m, kMostCalls);
    TempFolder data;
    ASSERT_TRUE(killedMidway(data));
    const DriverRun run = RunDriver(QFileInfo(data.path()).canonicalFilePath() + '/', {"recover"},
                                    "KORRIMO_CRASH_AT=" + QByteArray::number(m));
    if (run.killed) {
      ++kills;
      EXPECT_TRUE(RecoverDataFolder(data.path()));
    }
    EXPECT_EQ(ContentsOf(data.path()), before) << "recovery killed after file call " << m;
    if (!run.killed) break;
  }
  EXPECT_GT(kills, 4);
}

}  // namespace
}  // namespace korrimo
