// The windows' records against the simulated terminal: a read and a write kept under the unit,
// the unit named on the status bar, and the journal window showing them, putting a kept read back
// on the screen (marked edited), saving it as .abt and exporting the history.
#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WindowFixture.h"
#include "app/Unit1Compare.h"
#include "app/Unit1Verify.h"
#include "app/UnitRecords.h"
#include "protocol/ValueStore.h"
#include "tools/SettingsMode.h"
#include "ui/TeamServerEntry.h"
#include "ui/TeamServerSetting.h"
#include "ui/UnitJournalWindow.h"

using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

QString mark(QWidget* w) {
    return w->property("vigilMark").toString();
}

class UnitJournal : public apptest::SimFixture<sim::SettingsMode> {
  protected:
    UnitJournal() {
        // Before the program's records are first opened: they live in this test's folder.
        ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    }
    void readAll() {
        const std::size_t before = mode->requests().size();
        form1->ReadTLBClick();
        ASSERT_TRUE(apptest::pumpUntil([&] { return mode->requests().size() > before; }));
        ASSERT_TRUE(apptest::pumpUntil(
            [&] { return !form1->EGpsLongitude->text().isEmpty() && !answerTimer->enabled(); }));
    }
    // Disconnected and connected again, to a terminal that does not answer now.
    void reconnectToASilentTerminal() {
        form1->ToolButton3Click();
        ASSERT_TRUE(apptest::pumpUntil([&] { return !form2->CommPort1->IsEnabled(); }));
        mode->setMuted(true);
        form1->ToolButton1Click();
        ASSERT_TRUE(apptest::pumpUntil([&] { return form2->CommPort1->IsEnabled(); }));
    }
    apptest::PrivateFolder folder;
};

TEST_F(UnitJournal, ReadsAndWritesAreKeptAndTheJournalPutsThemBackOnTheScreen) {
    startSimulator();
    readAll();
    EXPECT_EQ(form1->panelText(1), "Терминал 004512, записей ещё нет");
    const QString held = form1->ETl[1]->text();
    form1->ETl[1]->clear();
    QTest::keyClicks(form1->ETl[1], "+79990001122");
    form1->WriteTLBClick();
    ASSERT_TRUE(
        apptest::pumpUntil([&] { return form1->panelText(1).startsWith(app::kConfirmedText); }));
    const auto kept = app::UnitRecords::instance().recorder().local()->events("004512");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(records::valueOf(kept.back().sent, "Phone2"), "+79990001122");  // what the write sent

    form1->OpenUnitJournal->trigger();
    auto* journal = form1->findChild<ui::UnitJournalWindow*>("UnitJournalWindow");
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(journal->UnitsTable->rowCount(), 1);
    EXPECT_FALSE(journal->Pending->isVisibleTo(journal));  // no team server
    EXPECT_EQ(journal->UnitsTable->item(0, 0)->text(), "004512");
    EXPECT_EQ(journal->UnitsTable->item(0, 5)->text(), "2");
    journal->UnitsTable->selectRow(0);
    ASSERT_EQ(journal->EventsTable->rowCount(), 2);
    EXPECT_EQ(journal->EventsTable->item(0, 1)->text(), "read");
    EXPECT_EQ(journal->EventsTable->item(1, 1)->text(), "write");
    journal->EventsTable->selectRow(1);
    ASSERT_GE(journal->DiffTable->rowCount(), 1);
    EXPECT_EQ(journal->DiffTable->item(0, 0)->text(), "Телефон 2: Номер (Phone2)");
    EXPECT_EQ(journal->DiffTable->item(0, 1)->text(), held);
    EXPECT_EQ(journal->DiffTable->item(0, 2)->text(), "+79990001122");

    // The read before the write, back on the screen, to be written again.
    journal->EventsTable->selectRow(0);
    journal->RestoreToScreen->click();
    EXPECT_EQ(form1->ETl[1]->text(), held);
    EXPECT_EQ(mark(form1->ETl[1]), "edited");
    EXPECT_EQ(mark(form1->ETl[0]), "edited");

    dialogs->answers.push_back((folder.path() / "kept.abt").string());
    journal->SaveEventAsAbt->click();
    EXPECT_THAT(apptest::slurp(folder.path() / "kept.abt"),
                HasSubstr("TL2=" + held.toStdString() + ":"));
    dialogs->answers.push_back((folder.path() / "history.csv").string());
    journal->ExportHistoryCsv->click();
    const std::string csv = apptest::slurp(folder.path() / "history.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    EXPECT_TRUE(messages.shown().empty());

    // Connected again later: the status bar says when the unit was last recorded.
    EXPECT_EQ(app::unitStatusText("000101", "2026-11-12T09:30:00.000Z"),
              "Терминал 000101, последняя запись 12.11.2026");
}

}  // namespace

namespace {

// EraseEeprom after its OK: the terminal is read for the records (the screen keeps the operator's
// values), then erased; a terminal that does not answer that read makes the program ask again.
TEST_F(UnitJournal, EraseKeepsASnapshotFirstAndAsksAgainWithoutOne) {
    startSimulator();
    // The program's records outlive a test when several run in one process.
    records::SqlStore& store = *app::UnitRecords::instance().recorder().local();
    const std::size_t before = store.events("004512").size();
    form1->ETl[0]->setText("+70000000001");  // the operator's, about to be written
    messages.answer = platform::MessageResult::Ok;
    form1->Button1Click();
    ASSERT_TRUE(apptest::pumpUntil([&] { return mode->requests().size() >= 2; }));
    EXPECT_EQ(mode->requests()[0], "$Pass=Vostel:End:");
    EXPECT_EQ(mode->requests()[1], "$Pass=Vostel:Eeprom=Erase:End:");
    EXPECT_EQ(form1->ETl[0]->text(), "+70000000001");
    const auto events = store.events("004512");
    ASSERT_EQ(events.size(), before + 2);
    EXPECT_EQ(events[before].kind, records::Kind::Read);
    EXPECT_EQ(records::valueOf(events[before].values, "Phone1"), "+79161234501");
    EXPECT_EQ(events[before + 1].kind, records::Kind::Erase);
    EXPECT_EQ(messages.shown().size(), 1u);  // the question before, nothing more

    // Muted: the snapshot's read times out, the operator is asked again and says no.
    mode->setMuted(true);
    form1->Button1Click();
    ASSERT_TRUE(apptest::pumpUntil([&] { return compareTimer->enabled(); }));
    messages.answer = platform::MessageResult::Cancel;
    ASSERT_TRUE(compareTimer->fire());
    ASSERT_TRUE(
        apptest::pumpUntil([&] { return messages.shown().size() == 3; }));  // erase? erase anyway?
    EXPECT_EQ(messages.texts()[2], app::kSnapshotFailedQuestion);
    apptest::pumpFor(50ms);
    EXPECT_EQ(store.events("004512").size(), before + 2);  // nothing erased, nothing recorded
}

// The first write of a connection the terminal has not answered yet: the values it held are read
// for the records first (the file's values stay on the screen); on a silent terminal the operator
// is asked, and Cancel sends nothing.
TEST_F(UnitJournal, FirstWriteOfAConnectionKeepsASnapshotFirst) {
    startSimulator();
    records::SqlStore& store = *app::UnitRecords::instance().recorder().local();
    const std::size_t before = store.events("004512").size();
    open("config.abt", "TL1=+70000000001:");
    form1->WriteTLBClick();
    ASSERT_TRUE(apptest::pumpUntil([&] { return mode->requests().size() >= 2; }));
    EXPECT_EQ(mode->requests()[0], "$Pass=Vostel:End:");
    EXPECT_THAT(mode->requests()[1], HasSubstr("TL1=+70000000001:"));
    ASSERT_TRUE(
        apptest::pumpUntil([&] { return form1->panelText(1).startsWith(app::kConfirmedText); }));
    const auto events = store.events("004512");
    ASSERT_EQ(events.size(), before + 2);
    EXPECT_EQ(events[before].kind, records::Kind::Read);
    EXPECT_EQ(events[before].command, "Снимок перед записью");
    EXPECT_EQ(records::valueOf(events[before].values, "Phone1"), "+79161234501");
    EXPECT_EQ(events[before + 1].kind, records::Kind::Write);
    // The write's answer serves the next write: it goes at once.
    form1->WriteTLBClick();
    ASSERT_TRUE(apptest::pumpUntil([&] { return mode->requests().size() == 3; }));
    EXPECT_THAT(mode->requests()[2], HasSubstr("TL1=+70000000001:"));
    ASSERT_TRUE(apptest::pumpUntil([&] { return !answerTimer->enabled(); }));
    EXPECT_TRUE(messages.shown().empty());

    ASSERT_NO_FATAL_FAILURE(reconnectToASilentTerminal());
    form1->WriteTLBClick();
    ASSERT_TRUE(apptest::pumpUntil([&] { return compareTimer->enabled(); }));
    messages.answer = platform::MessageResult::Cancel;
    ASSERT_TRUE(compareTimer->fire());
    ASSERT_TRUE(apptest::pumpUntil([&] { return messages.shown().size() == 1; }));
    EXPECT_EQ(messages.texts()[0], app::kWriteSnapshotFailedQuestion);
    apptest::pumpFor(50ms);
    ASSERT_EQ(mode->requests().size(), 4u);  // the snapshot's read, no write
    EXPECT_EQ(mode->requests()[3], "$Pass=Vostel:End:");
}

// The first write pressed while a comparison waits: the comparison's answer serves as its
// snapshot and the write goes once it is in, the pages pressed meanwhile with it; with no answer
// the operator is asked, after the comparison's own box.
TEST_F(UnitJournal, AWritePressedWhileAComparisonWaitsGoesWhenItIsOver) {
    startSimulator();
    records::SqlStore& store = *app::UnitRecords::instance().recorder().local();
    const std::size_t before = store.events("004512").size();
    open("config.abt", "TL1=+70000000001:Apn=apn.test:");
    form1->CompareWithTerminalClick();
    form1->WriteTLBClick();
    form1->WriteApnBClick();
    ASSERT_TRUE(apptest::pumpUntil([&] { return mode->requests().size() >= 2; }));
    EXPECT_EQ(mode->requests()[0], "$Pass=Vostel:End:");
    EXPECT_THAT(mode->requests()[1], HasSubstr("TL1=+70000000001:"));
    EXPECT_THAT(mode->requests()[1], HasSubstr("Apn1=apn.test:"));
    ASSERT_TRUE(apptest::pumpUntil([&] { return !answerTimer->enabled(); }));
    apptest::pumpFor(50ms);
    EXPECT_EQ(mode->requests().size(), 2u);
    const auto events = store.events("004512");
    ASSERT_EQ(events.size(), before + 2);  // no read of its own: the comparison's values serve
    EXPECT_EQ(events[before].kind, records::Kind::Compare);
    EXPECT_EQ(events[before + 1].kind, records::Kind::Write);  // filed under the compared unit
    EXPECT_TRUE(messages.shown().empty());

    ASSERT_NO_FATAL_FAILURE(reconnectToASilentTerminal());
    form1->CompareWithTerminalClick();
    form1->WriteTLBClick();
    messages.answer = platform::MessageResult::Cancel;
    ASSERT_TRUE(compareTimer->fire());
    ASSERT_TRUE(apptest::pumpUntil([&] { return messages.shown().size() == 2; }));
    EXPECT_THAT(messages.texts()[0], HasSubstr(app::kCompareSilentText));
    EXPECT_EQ(messages.texts()[1], app::kWriteSnapshotFailedQuestion);
    apptest::pumpFor(50ms);
    EXPECT_EQ(mode->requests().size(), 3u);  // the comparison's read, no write
}

}  // namespace

namespace {

// An answer in pieces, IDCOD= in the first: the read is kept once the whole answer has come.
TEST_F(UnitJournal, AReadAnswerInPiecesIsKeptWhole) {
    sim::SettingsOptions pieces;
    pieces.order = sim::SettingsOptions::Order::Reverse;  // IDCOD= early, TL1= last
    pieces.chunks = 4;
    pieces.gapMs = 30;
    startSimulator(pieces);
    records::SqlStore& store = *app::UnitRecords::instance().recorder().local();
    const std::size_t before = store.events("004512").size();
    readAll();
    const auto events = store.events("004512");
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(records::valueOf(events.back().values, "Phone1"), "+79161234501");
}

// The team server set from the journal window: kept in the settings store for the next start,
// never with a password in it.
TEST_F(UnitJournal, TheTeamServerIsSetInTheJournalWithoutAPassword) {
    ::unsetenv("VIGIL_RECORDS");
    form1->OpenUnitJournal->trigger();
    auto* entry = form1->findChild<ui::TeamServerEntry*>();
    ASSERT_NE(entry, nullptr);
    entry->TeamServer->setText("postgresql://ivan:secret@office/vigil");
    entry->SaveTeamServer->click();
    EXPECT_THAT(entry->TeamServerNote->text().toStdString(), HasSubstr("~/.pgpass"));
    EXPECT_EQ(ui::storedTeamAddress(), "");
    EXPECT_THAT(apptest::slurp(folder.path() / "registry.reg"),
                ::testing::Not(HasSubstr("secret")));
    entry->TeamServer->setText("postgresql://ivan@office/vigil");
    entry->SaveTeamServer->click();
    EXPECT_EQ(ui::storedTeamAddress(), "postgresql://ivan@office/vigil");
    entry->TeamServer->clear();
    entry->SaveTeamServer->click();
    EXPECT_EQ(ui::storedTeamAddress(), "");
}

// With a team server set, what waits for it is counted; the send runs on a thread of its own, so
// a server away never holds the window.
TEST(UnitRecords, EventsWaitingForAnAbsentServerAreCounted) {
    apptest::application();
    apptest::PrivateFolder folder;
    app::UnitRecords windows(records::Recorder((folder.path() / "r.sqlite").string(),
                                               "postgresql:///vigil?host=/nonexistent&port=1"));
    protocol::ValueStore terminal;
    terminal.setText(protocol::kIdCode, "000101 V 2.07");
    windows.snapshot(terminal, "test");
    windows.snapshot(terminal, "test");
    EXPECT_EQ(windows.pendingText(), "Ждут отправки на сервер: 2");
}

}  // namespace
