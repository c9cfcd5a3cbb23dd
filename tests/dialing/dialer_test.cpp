/*
 * Tests the Dialer end to end against simulated modems on real serial devices, with the fake
 * platform recording opened ports, alerts, messages and ticks. Each test picks the devices through
 * the fixture, arranges what to do once the status window appears, then calls DialIt, which blocks
 * in that window's wait. The watcher timer fires inside the wait, finds the visible DialingNotice
 * and closes it or moves the ticks, so DialIt can return. The commands each modem heard are then
 * compared with the full reset, probe, dial and hang-up sequence, or with the two commands of a
 * failed probe.
 */
#include "dialing/dialer.h"

#include "dialing/dialing_notice.h"
#include "dialing/number_filter.h"
#include "serial_fixture.h"
#include "support/modem_simulator.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <numeric>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::ModemAnswer;
using test::ModemSimulator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A device path the tests expect not to exist, so every open of a COM number mapped to it fails.
constexpr char kNoSuchDevice[] = "/dev/korrimo-no-such-port";

// What a modem hears from one complete dial of `number`.
QStringList DialLog(const QString& number) { return {"ATZ", "AT", "ATDT" + number + ";", "ATH"}; }

// Skips hidden windows, so a closed status window from an earlier dial is not mistaken for the
// current one; returns null until the dial has shown its window.
DialingNotice* ShownStatusWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<DialingNotice*>(w);
    if (form != nullptr && form->isVisible()) return form;
  }
  return nullptr;
}

// The Dialer works on the fixture's state, so ModemPort and the device list set in a test apply to
// it.
class DialerTest : public test::SerialFixture {
 protected:
  // Runs `action` on the status window as soon as it is up, from inside the
  // dial's wait.
  void WhenStatusShows(std::function<void(DialingNotice&)> action) {
    // Drops any handler from an earlier call, so only the newest action runs when a test arranges
    // two dials.
    QObject::disconnect(&watcher_, &QTimer::timeout, nullptr, nullptr);
    // The timer fires only while an event loop runs, which during DialIt is the status window's
    // wait.
    watcher_.setInterval(1);
    QObject::connect(&watcher_, &QTimer::timeout, [this, action] {
      if (DialingNotice* form = ShownStatusWindow()) {
        // Stopped before the action, because actions such as qWaitFor or waitForCommands run the
        // event loop again and would otherwise fire this handler re-entrantly.
        watcher_.stop();
        action(*form);
      }
    });
    watcher_.start();
  }
  void CloseStatusAtOnce() {
    WhenStatusShows([](DialingNotice& form) { form.close(); });
  }

  Dialer dialer{state};
  QTimer watcher_;
};

// ModemPort is left unset, so the dialer searches: COM1 has no device and fails, COM2 answers and
// is used, giving opened ports 1 and 2 and leaving COM4 untouched.
TEST_F(DialerTest, AutoFindUsesTheLowestPortThatAnswersAndTouchesNoOther) {
  ModemSimulator com2;
  ModemSimulator com4;
  UseDevices({"", com2.device(), "", com4.device()});
  CloseStatusAtOnce();

  dialer.DialIt("1234");

  EXPECT_THAT(platform.openedPorts, ElementsAre(1, 2));
  EXPECT_EQ(com2.waitForCommands(4), DialLog("1234"));
  EXPECT_THAT(com4.commands(), IsEmpty());
  EXPECT_THAT(platform.messages, IsEmpty());
  EXPECT_EQ(platform.alertCount, 0);
}

TEST_F(DialerTest, AChosenPortIsTheOnlyOneTriedAndSilenceThereMeansNoModem) {
  ModemSimulator com1;
  ModemSimulator com2;
  ModemSimulator silent(ModemAnswer::Never);
  UseDevices({com1.device(), com2.device(), silent.device()});
  state.settings.ModemPort = 3;
  int alertsBeforeHook = -1;
  std::size_t messagesBeforeHook = 99;
  // The hook records the counts at the moment it runs: 1 alert and 0 messages show that the alert
  // comes before the hook and the message after it.
  dialer.OnNoModem([&] {
    alertsBeforeHook = platform.alertCount;
    messagesBeforeHook = platform.messages.size();
  });

  dialer.DialIt("1234");

  EXPECT_THAT(platform.openedPorts, ElementsAre(3));
  // Without an OK to the probe, no dial or hang-up is sent.
  EXPECT_EQ(silent.commands(), (QStringList{"ATZ", "AT"}));
  EXPECT_THAT(com1.commands(), IsEmpty());
  EXPECT_THAT(com2.commands(), IsEmpty());
  EXPECT_EQ(platform.alertCount, 1);
  EXPECT_EQ(alertsBeforeHook, 1);
  EXPECT_EQ(messagesBeforeHook, 0u);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, " Korrimo");
  EXPECT_EQ(platform.messages[0].text, " Can't find a modem! ");
}

// 4 MiB is sent after the dial. Less than 1 MiB being taken in shows the read side stays bounded
// while the window's event loop runs.
TEST_F(DialerTest, AModemFloodingAfterTheDialFillsOnlyASmallFixedBuffer) {
  constexpr qint64 kFlood = 4 * 1024 * 1024;
  constexpr qint64 kSmall = 1024 * 1024;
  ModemSimulator modem;
  modem.floodAfterDial(kFlood);
  UseDevices({modem.device()});
  // The status window's wait runs the event loop, where unread input would
  // be taken in; it stays up until the line takes no more.
  WhenStatusShows([&](DialingNotice& form) {
    // Holds the window open for up to 60 s until the flood stops, so the bound is tested at its
    // limit rather than cut short by an early close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return modem.floodSettled(); }, 60000));
    form.close();
  });

  dialer.DialIt("1234");

  EXPECT_LT(modem.flooded(), kSmall);
  EXPECT_EQ(modem.waitForCommands(4), DialLog("1234"));
}

TEST_F(DialerTest, AChosenPortWithoutADeviceGivesTheAlertAndTheMessage) {
  UseDevices({kNoSuchDevice, kNoSuchDevice, kNoSuchDevice});
  state.settings.ModemPort = 3;

  dialer.DialIt("1234");

  EXPECT_THAT(platform.openedPorts, ElementsAre(3));
  EXPECT_EQ(platform.alertCount, 1);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, " Can't find a modem! ");
}

// With only one nonexistent device and no chosen port, every open fails, so the search goes from
// COM1 to COM16 and ends with one message.
TEST_F(DialerTest, AutoFindWithNoModemTriesAllSixteenPorts) {
  UseDevices({kNoSuchDevice});

  dialer.DialIt("1234");

  std::vector<int> all(16);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(platform.openedPorts, all);
  EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(DialerTest, TheModemReceivesOnlyDigitsAndCommas) {
  // The third case shows that only digits and commas are kept: from "12\rATH0" the 1, 2 and the 0
  // of ATH0 survive, giving "120".
  const std::pair<QString, QString> cases[] = {
      {CleanNumber("(12) 3-4, 5"), "1234,5"},
      {"", ""},
      // Whatever a caller lets through, no second command reaches the modem.
      {"12\rATH0", "120"},
  };
  for (const auto& [number, dialled] : cases) {
    ModemSimulator modem;
    UseDevices({modem.device()});
    CloseStatusAtOnce();
    dialer.DialIt(number);
    EXPECT_EQ(modem.waitForCommands(4), DialLog(dialled)) << number.toStdString();
  }
}

TEST_F(DialerTest, TheStatusWindowShowsTheNumberWhileTheModemHoldsTheLine) {
  ModemSimulator modem;
  UseDevices({modem.device()});
  QString label;
  QStringList heardWhileShown;
  WhenStatusShows([&](DialingNotice& form) {
    label = form.findChild<QLabel*>("Label1")->text();
    // Waiting for three commands while the window is still up shows the dial was sent before the
    // wait began.
    heardWhileShown = modem.waitForCommands(3);
    form.close();
  });

  dialer.DialIt("1234");

  EXPECT_EQ(label, "Dialing.....1234");
  EXPECT_EQ(heardWhileShown, (QStringList{"ATZ", "AT", "ATDT1234;"}));
  // The close box hangs up at once: no tick passed.
  EXPECT_EQ(platform.ticks, 0u);
  EXPECT_EQ(modem.waitForCommands(4), DialLog("1234"));
}

TEST_F(DialerTest, TheStatusWindowClosesByItselfWhenTheTicksPassFifteenSeconds) {
  ModemSimulator modem;
  UseDevices({modem.device()});
  // Ticks jump from 5000 to 20001, which is 15001 after showing, one past the 15000 the window
  // allows, so it closes itself.
  platform.ticks = 5000;
  WhenStatusShows([&](DialingNotice&) { platform.ticks = 5000 + 15001; });

  dialer.DialIt("1234");

  EXPECT_EQ(modem.waitForCommands(4), DialLog("1234"));
}

TEST_F(DialerTest, ASecondDialDuringADialIsIgnored) {
  ModemSimulator modem;
  UseDevices({modem.device()});
  std::vector<int> openedDuringSecond;
  WhenStatusShows([&](DialingNotice& form) {
    // The nested dial runs inside the first dial's wait; the opened ports still being just COM1
    // shows it opened nothing.
    dialer.DialIt("999");
    openedDuringSecond = platform.openedPorts;
    form.close();
  });

  dialer.DialIt("1234");

  EXPECT_THAT(openedDuringSecond, ElementsAre(1));
  EXPECT_EQ(modem.waitForCommands(4), DialLog("1234"));
  EXPECT_THAT(platform.messages, IsEmpty());

  // Once the first dial is over, the next one goes ahead.
  CloseStatusAtOnce();
  dialer.DialIt("5");
  // The modem's log now holds both dials, so the last four commands belong to the second.
  EXPECT_EQ(modem.waitForCommands(8).mid(4), DialLog("5"));
}

// Pieces means OK split over several reads; a 300 ms delay is still accepted; lower-case "ok" is
// not.
TEST_F(DialerTest, OkCountsWhenItArrivesInPiecesOrLateButNotInLowerCase) {
  struct Case {
    ModemAnswer answer;
    int delayMs;
    bool found;
  };
  const Case cases[] = {
      {ModemAnswer::InPieces, 0, true},
      {ModemAnswer::Ok, 300, true},
      {ModemAnswer::LowerCase, 0, false},
  };
  for (const Case& c : cases) {
    ModemSimulator modem(c.answer, c.delayMs);
    UseDevices({modem.device()});
    state.settings.ModemPort = 1;
    // The platform is shared by all cases, so messages from a failing case are cleared before the
    // next.
    platform.messages.clear();
    CloseStatusAtOnce();

    dialer.DialIt("1234");

    if (c.found) {
      EXPECT_EQ(modem.waitForCommands(4), DialLog("1234")) << int(c.answer);
      EXPECT_THAT(platform.messages, IsEmpty());
    } else {
      EXPECT_EQ(modem.commands(), (QStringList{"ATZ", "AT"})) << int(c.answer);
      EXPECT_EQ(platform.messages.size(), 1u);
    }
  }
}

// A scripted line: fails a write, stays silent or answers "OK", and counts
// how many lines are open at once.
class ScriptedLine : public SerialLine {
 public:
  // FailFirstWrite fails every write, Silent returns no input, and Answers returns "OK" on every
  // read.
  enum Script { FailFirstWrite, Silent, Answers };
  // The shared counter rises on construction and falls on destruction, so it counts the lines
  // alive at once.
  ScriptedLine(Script script, int& open) : script_(script), open_(open) { ++open_; }
  ~ScriptedLine() override { --open_; }
  bool Write(const QByteArray&) override { return script_ != FailFirstWrite; }
  void DiscardInput() override {}
  QByteArray ReadAvailable(int) override { return script_ == Answers ? "OK" : ""; }

 private:
  Script script_;
  int& open_;
};

// COM1 fails its write and COM2 stays silent before COM3 answers. A count of 0 at every opening
// shows each failed line was destroyed before the next open, and 0 at the end shows the answering
// line was closed too.
TEST_F(DialerTest, EachFailedPortIsClosedBeforeTheNextIsOpened) {
  int open = 0;
  std::vector<int> openAtEachOpening;
  platform.openSerial = [&](int com, const QString&) -> std::unique_ptr<SerialLine> {
    openAtEachOpening.push_back(open);
    if (com == 1) return std::make_unique<ScriptedLine>(ScriptedLine::FailFirstWrite, open);
    if (com == 2) return std::make_unique<ScriptedLine>(ScriptedLine::Silent, open);
    return std::make_unique<ScriptedLine>(ScriptedLine::Answers, open);
  };
  CloseStatusAtOnce();

  dialer.DialIt("1234");

  EXPECT_THAT(platform.openedPorts, ElementsAre(1, 2, 3));
  EXPECT_THAT(openAtEachOpening, ElementsAre(0, 0, 0));
  EXPECT_EQ(open, 0);
  // The silent port was polled with window events running in between.
  EXPECT_GE(platform.processEventsCount, Dialer::kPolls);
}

}  // namespace
}  // namespace korrimo
