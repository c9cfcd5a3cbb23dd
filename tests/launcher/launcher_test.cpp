/*
 * Runs the built brelm2 launcher as a child process against a temporary home whose bin folder
 * holds a fake xdg-open that logs its arguments. Each test writes the hand-off file brelm.dat
 * through MailIt or BrowseIt on the shared State, then calls Launch or RunWith, then reads the log
 * through HandlerArguments; that order matters, because the log exists only once the handler has
 * run. The launcher's exit code and standard error are checked alongside what the handler
 * received.
 */
#include "launcher/launcher.h"
#include "dialing/launch.h"
#include "platform/file_names.h"

#include "support/fake_platform.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Records the arguments it was given, one a line after their count.
constexpr char kFakeHandler[] =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$#\" \"$@\" > \"$HANDLER_LOG\"\n";

// A home folder with a fake xdg-open on PATH; Korrimo's private data folder
// inside it is where the launcher looks for brelm.dat.
class LauncherTest : public ::testing::Test {
 protected:
  // The fake handler needs the owner execute bit, or the launcher could not run it. The private
  // data folder is placed where XDG_DATA_HOME (home/data) leads, so the launcher and the test
  // agree on where brelm.dat lives.
  LauncherTest() {
    QDir().mkpath(home.file("bin"));
    home.write("bin/xdg-open", kFakeHandler);
    QFile::setPermissions(home.file("bin/xdg-open"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(home.file("data/Varnel Software/Korrimo_Data"));
    state.folders.PrivateDataFolder = home.file("data/Varnel Software/Korrimo_Data/");
    state.folders.ProgramFolder = QString(BRELM2_FOLDER) + '/';
  }

  // exitCode is -1, and errors is "did not finish", when the child outlives the timeout.
  struct Run {
    int exitCode;
    QByteArray errors;
  };
  // Runs the launcher as the program would start it: no arguments.
  Run Launch(const QString& path = {}) {
    // A fresh environment: the child sees only these variables, none of the test process's. The
    // default PATH puts the fake handler ahead of the system folders.
    QProcessEnvironment env;
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.file("data"));
    env.insert("PATH", path.isEmpty() ? home.file("bin") + ":/usr/bin:/bin" : path);
    env.insert("HANDLER_LOG", home.file("handler.log"));
    return RunWith(env);
  }
  Run RunWith(const QProcessEnvironment& env,
              const QString& program = QString(BRELM2_FOLDER) + "/brelm2",
              const QStringList& arguments = {}) {
    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.setWorkingDirectory(home.path());
    launcher.start(program, arguments);
    // A launcher still running here is waiting on something: a failure.
    if (!launcher.waitForFinished(30000)) return {-1, "did not finish"};
    return {launcher.exitCode(), launcher.readAllStandardError()};
  }
  // The handler's arguments, or nothing when it did not run.
  std::optional<QStringList> HandlerArguments() const {
    // printf writes the count and then one line per argument, so a log of "1\nmailto:a@b\n" splits
    // into "1", "mailto:a@b" and an empty tail. Once the tail is dropped, the count must match the
    // lines left; a mismatch returns {"?"}, which no expected list equals.
    if (!home.exists("handler.log")) return std::nullopt;
    QStringList lines = QString::fromUtf8(home.read("handler.log")).split('\n');
    lines.removeLast();  // after the last line end
    if (lines.isEmpty() || lines.takeFirst().toInt() != lines.size()) return QStringList{"?"};
    return lines;
  }

  test::TempFolder home;
  test::FakePlatform platform;
  State state{platform};
};

// Each address carries characters a shell would act on. The handler must receive the whole target
// as a single argument, and no file may appear in the home.
TEST_F(LauncherTest, HandsTheTargetToTheHandlerAsOneArgumentWithoutAShell) {
  const std::pair<QString, QString> cases[] = {
      {"a;touch pwned@x.org", "mailto:a;touch pwned@x.org"},
      {"$(id)@x.org", "mailto:$(id)@x.org"},
      {"`id`@x.org | touch pwned@x.org", "mailto:`id`@x.org | touch pwned@x.org"},
      {"a b@x.org", "mailto:a b@x.org"},
      {"j\u00FCrgen@x.de", "mailto:j\u00FCrgen@x.de"},
  };
  for (const auto& [address, target] : cases) {
    MailIt(state, address);
    const Run run = Launch();
    EXPECT_EQ(run.exitCode, 0) << address.toStdString();
    EXPECT_EQ(HandlerArguments(), QStringList{target}) << address.toStdString();
    EXPECT_FALSE(home.exists("pwned@x.org")) << address.toStdString();
  }
}

TEST_F(LauncherTest, AShorterTargetIsOpenedWithoutTheOlderTail) {
  BrowseIt(state, "https://example.org/a/long/page");
  MailIt(state, "a@b");
  Launch();
  EXPECT_EQ(HandlerArguments(), QStringList{"mailto:a@b"});
}

TEST_F(LauncherTest, FindsTheFileUnderTheHomeWhenNoDataFolderIsSet) {
  QDir().mkpath(home.file(".local/share/Varnel Software/Korrimo_Data"));
  state.folders.PrivateDataFolder = home.file(".local/share/Varnel Software/Korrimo_Data/");
  BrowseIt(state, "https://example.org");
  QProcessEnvironment env;
  env.insert("HOME", home.path());
  env.insert("PATH", home.file("bin"));
  env.insert("HANDLER_LOG", home.file("handler.log"));
  EXPECT_EQ(RunWith(env).exitCode, 0);
  EXPECT_EQ(HandlerArguments(), QStringList{"https://example.org"});
}

// No hand-off file, a target shaped like an option, and a PATH without xdg-open each give a
// nonzero exit with nothing on standard error. No earlier run in this test has written the log, so
// its absence shows the handler never ran.
TEST_F(LauncherTest, FailsQuietlyWithoutAFileATargetOrAHandler) {
  const Run noFile = Launch();
  EXPECT_NE(noFile.exitCode, 0);
  EXPECT_TRUE(noFile.errors.isEmpty());

  // A target the handler would read as one of its options.
  BrowseIt(state, "--manual");
  const Run option = Launch();
  EXPECT_NE(option.exitCode, 0);
  EXPECT_TRUE(option.errors.isEmpty());
  EXPECT_FALSE(HandlerArguments());

  MailIt(state, "x@y");
  // The data folder holds no xdg-open, so no handler can be found.
  const Run noHandler = Launch(home.file("data"));
  EXPECT_NE(noHandler.exitCode, 0);
  EXPECT_TRUE(noHandler.errors.isEmpty());
  EXPECT_FALSE(HandlerArguments());
}

// Opening a FIFO for reading would block; a prompt exit 1, well inside the 30-second wait, shows
// the launcher checks the file type first. A symbolic link is refused even though it points at a
// plain file holding a valid URL.
TEST_F(LauncherTest, RefusesAnythingButAPlainFileAtOnce) {
  const QString handOff = state.folders.PrivateDataFolder + "brelm.dat";
  ASSERT_EQ(::mkfifo(QFile::encodeName(handOff).constData(), 0600), 0);
  const Run fifo = Launch();
  EXPECT_EQ(fifo.exitCode, 1);
  EXPECT_TRUE(fifo.errors.isEmpty()) << fifo.errors.toStdString();
  QFile::remove(handOff);

  home.write("target", "https://example.org");
  QFile::link(home.file("target"), handOff);
  EXPECT_EQ(Launch().exitCode, 1);
  EXPECT_FALSE(HandlerArguments());
}

// The share folder's name ends in a byte that is not valid UTF-8, so the launcher must decode its
// environment's bytes the way DecodeName does here.
TEST_F(LauncherTest, FindsTheFileInADataFolderWhoseNameIsNotUtf8) {
  const QByteArray share = QFile::encodeName(home.path()) + "caf\xe9";
  state.folders.PrivateDataFolder = DecodeName(share) + "/Varnel Software/Korrimo_Data/";
  const test::ByteNamedFolder shareFolder(share);
  for (const QByteArray& level :
       {share + "/Varnel Software", share + "/Varnel Software/Korrimo_Data"}) {
    // Raw mkdir on byte paths, because a QString path could not carry the byte unchanged.
    ASSERT_EQ(::mkdir(level.constData(), 0700), 0);
  }
  MailIt(state, "a@b");
  // The environment can carry the byte only through the shell's printf.
  QProcessEnvironment env;
  env.insert("HOME", home.path());
  env.insert("PATH", home.file("bin") + ":/usr/bin:/bin");
  env.insert("HANDLER_LOG", home.file("handler.log"));
  env.insert("SHARE_PREFIX", home.path());
  // printf's octal escape produces the same byte as in share. exec then replaces the shell with
  // brelm2, passed as $0, so the launcher inherits the variable.
  const Run run = RunWith(env, "/bin/sh",
                          {"-c", "XDG_DATA_HOME=\"$SHARE_PREFIX$(printf 'caf\\351')\" exec \"$0\"",
                           QString(BRELM2_FOLDER) + "/brelm2"});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(HandlerArguments(), QStringList{"mailto:a@b"});
}

// HandOffPath, given only the data folder and user name, must match the folder ResolveFolders
// works out, for both an unusable data folder and a real one. TMPDIR points at the temporary
// folder during the loop and is restored afterwards.
TEST(LauncherFolder, IsTheProgramsPrivateDataFolderEvenWithoutAHome) {
  test::TempFolder tmp;
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(tmp.path()));
  test::FakePlatform platform;
  platform.programFolder = tmp.path();
  QDir().mkpath(tmp.path() + "share");
  for (const QString& dataFolder : {QString("<bad>"), tmp.path() + "share"}) {
    platform.userDataFolder = dataFolder;
    EXPECT_EQ(HandOffPath(dataFolder, platform.userName),
              ResolveFolders(platform).PrivateDataFolder + "brelm.dat");
  }
  qputenv("TMPDIR", oldTmp);
}

}  // namespace
}  // namespace korrimo
