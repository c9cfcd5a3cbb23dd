/*
 * Checks how the argument list maps to a command kind, file, group, format and quiet flag, and
 * then runs the import and export commands against temporary folders. `Caught` stands in for the
 * terminal by handing a command temporary files as its output and error streams and reading them
 * back afterwards, so the tests can match the exact lines printed. The group on the command line
 * counts from 1 and the parsed value from 0: "--group 100" reads as 99.
 */
#include "commands/command_line.h"

#include "commands/contacts_command.h"
#include "store/group_files.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace korrimo {
namespace {

using Kind = CommandLine::Kind;

TEST(CommandLine, ReadsTheCommands) {
  // Fields left out of a case expect the parse to leave them empty, unset or false, so every case
  // also proves that nothing else was filled in.
  struct Case {
    QStringList arguments;
    Kind kind;
    QString file = {};
    std::optional<int> group = {};
    std::optional<ExportFormat> format = {};
    bool quiet = false;
  };
  const Case cases[] = {
      {{}, Kind::Window},
      {{"-platform", "xcb"}, Kind::Window},
      {{"--help"}, Kind::Help},
      {{"-h"}, Kind::Help},
      {{"--version"}, Kind::Version},
      {{"--version", "x"}, Kind::Wrong},
      {{"--import", "a.vcf"}, Kind::Import, "a.vcf"},
      {{"--import", "-"}, Kind::Import, "-"},
      {{"--export", "b.csv", "--group", "100"}, Kind::Export, "b.csv", 99},
      {{"--import", "a.vcf", "--group", "1"}, Kind::Import, "a.vcf", 0},
      {{"--import", "a.vcf", "--quiet", "--group", "2"}, Kind::Import, "a.vcf", 1, {}, true},
      {{"--export", "-", "--format", "vcard4"}, Kind::Export, "-", {}, ExportFormat::VCard4},
      {{"--export", "x", "--quiet", "--format", "csv", "--group", "3"},
       Kind::Export,
       "x",
       2,
       ExportFormat::Csv,
       true},
      {{"--export", "x.vcf", "--format", "vcard"}, Kind::Export, "x.vcf", {}, ExportFormat::VCard3},
      {{"--export", "x.vcf", "--format", "vcard5"}, Kind::Wrong},
      {{"--export", "x.vcf", "--format"}, Kind::Wrong},
      {{"--import", "a.vcf", "--format", "csv"}, Kind::Wrong},
      {{"tel:+1-555-123-4567"}, Kind::Dial},
      {{"CallTo:555"}, Kind::Dial},
      {{"--tel-link", "tel:555"}, Kind::TelLink},
      {{"--toggle"}, Kind::Toggle},
      {{"--show"}, Kind::Show},
      {{"--toggle", "--show"}, Kind::Wrong},
      {{"--show", "tel:555"}, Kind::Wrong},
      {{"--Toggle"}, Kind::Wrong},
      {{"--tel-link", "555"}, Kind::Wrong},
      {{"--import"}, Kind::Wrong},
      {{"--import", ""}, Kind::Wrong},
      {{"--import", "a.vcf", "--group", "0"}, Kind::Wrong},
      {{"--import", "a.vcf", "--group", "x"}, Kind::Wrong},
      {{"--import", "a.vcf", "--group"}, Kind::Wrong},
      {{"--export", "a.vcf", "extra"}, Kind::Wrong},
      {{"tel:1", "tel:2"}, Kind::Wrong},
      {{"--helpme"}, Kind::Wrong},
  };
  for (const Case& c : cases) {
    const CommandLine command = ParseCommandLine(c.arguments);
    const std::string what = c.arguments.join(' ').toStdString();
    EXPECT_EQ(command.kind, c.kind) << what;
    EXPECT_EQ(command.file, c.file) << what;
    EXPECT_EQ(command.group, c.group) << what;
    EXPECT_EQ(command.format, c.format) << what;
    EXPECT_EQ(command.quiet, c.quiet) << what;
    // An error message is set exactly when the kind is Wrong, so a wrong command always has
    // something to print.
    EXPECT_EQ(command.error.isEmpty(), c.kind != Kind::Wrong) << what;
    // Only Import, Export and TelLink are expected to run without opening the window; every other
    // kind, Wrong included, must report false.
    EXPECT_EQ(RunsWithoutWindow(command.kind),
              c.kind == Kind::Import || c.kind == Kind::Export || c.kind == Kind::TelLink)
        << what;
  }
}

// Builds a command by hand so the run functions can be tested without parsing; format and quiet
// keep their defaults.
CommandLine Command(Kind kind, const QString& file, std::optional<int> group = {}) {
  CommandLine command;
  command.kind = kind;
  command.file = file;
  command.group = group;
  return command;
}

// Runs a command with its output caught.
struct Output {
  int code = -1;
  QString out;
  QString err;
};

// Gives the command real `FILE*` streams so it writes as it would to a terminal, with stdin passed
// through unchanged; the exit code and both texts are collected once the run returns.
template <typename Run>
Output Caught(Run run) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Output result;
  result.code = run(Streams{stdin, out, err});
  for (auto [stream, text] : {std::pair{out, &result.out}, std::pair{err, &result.err}}) {
    // Each stream must be rewound before reading, since the command left its position at the end
    // of what it wrote.
    std::rewind(stream);
    char buffer[4096];
    std::size_t n = 0;
    // Reads in 4096-byte chunks until `fread` returns 0, then decodes as local 8-bit text; each
    // temporary file is closed after its text is read.
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
      *text += QString::fromLocal8Bit(buffer, qsizetype(n));
    std::fclose(stream);
  }
  return result;
}

// Group index 7 is reported to the user as "group 8", and slots are reported from 1: slot index 29
// holds "Person 30".
TEST(ContactsCommand, ImportSaysWhereEachWentAndStopsWhenFull) {
  test::FakePlatform platform;
  test::TempFolder data;
  test::TempFolder files;
  QByteArray cards;
  // Writes 32 cards into one file; the expectations below show that only 30 fit in a group, so the
  // import must stop and name the first contact it left out.
  for (int i = 1; i <= 32; ++i)
    cards += "BEGIN:VCARD\nFN:Person " + QByteArray::number(i) + "\nEND:VCARD\n";
  files.write("many.vcf", cards);
  const Output full = Caught([&](const Streams& streams) {
    return RunImport(platform, data.path(), Command(Kind::Import, files.file("many.vcf"), 7),
                     streams);
  });
  EXPECT_EQ(full.code, kExitNoRoom);
  EXPECT_TRUE(full.out.startsWith("Person 1 -> group 8, slot 1\n")) << full.out.toStdString();
  EXPECT_TRUE(full.out.contains("Imported 30 of 32 contacts; 0 fields")) << full.out.toStdString();
  EXPECT_TRUE(full.err.contains("group 8 is full: stopped before contact 31 (\"Person 31\")"))
      << full.err.toStdString();
  EXPECT_EQ(ReadContact(data.path(), 7, 29)->MainEntry.Name, "Person 30");

  // A file holding no cards imports nothing and is reported as wrong, and so is a path that does
  // not exist.
  files.write("words.txt", "just some words\n");
  const Output wrong = Caught([&](const Streams& streams) {
    return RunImport(platform, data.path(), Command(Kind::Import, files.file("words.txt")),
                     streams);
  });
  EXPECT_EQ(wrong.code, kExitWrong);
  EXPECT_TRUE(wrong.err.contains("nothing imported")) << wrong.err.toStdString();
  const Output missing = Caught([&](const Streams& streams) {
    return RunImport(platform, data.path(), Command(Kind::Import, files.file("absent.vcf")),
                     streams);
  });
  EXPECT_EQ(missing.code, kExitWrong);
  EXPECT_TRUE(missing.err.contains("no such file")) << missing.err.toStdString();
}

TEST(ContactsCommand, ExportWritesTheChosenFormat) {
  test::FakePlatform platform;
  test::TempFolder data;
  test::TempFolder files;
  // The group must be readable before a contact is written into slot 4.
  EXPECT_TRUE(ReadGroup(data.path(), 2));
  ContactRecord ann;
  ann.MainEntry.Name = "Ann";
  EXPECT_TRUE(WriteContact(data.path(), 2, 4, ann));
  // No format is given, so the file's extension decides it: ".vcf" must give vCard 3.0 with CRLF
  // line ends and ".csv" a CSV whose first data line starts with the name.
  for (const char* name : {"out.vcf", "out.csv"}) {
    const Output done = Caught([&](const Streams& streams) {
      return RunExport(platform, data.path(), Command(Kind::Export, files.file(name)), streams);
    });
    EXPECT_EQ(done.code, kExitDone) << done.err.toStdString();
    EXPECT_TRUE(done.out.startsWith("Exported 1 contacts")) << done.out.toStdString();
  }
  EXPECT_TRUE(files.read("out.vcf").startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\n"));
  EXPECT_TRUE(files.read("out.csv").contains("\r\nAnn,"));
  // An extension with no known format fails before writing: the file is never created.
  const Output wrong = Caught([&](const Streams& streams) {
    return RunExport(platform, data.path(), Command(Kind::Export, files.file("out.txt")), streams);
  });
  EXPECT_EQ(wrong.code, kExitWrong);
  EXPECT_FALSE(files.exists("out.txt"));
}

}  // namespace
}  // namespace korrimo
