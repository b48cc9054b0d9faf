// The local records file: what goes in comes back whole, a copy is kept once, units follow their
// newest event, and a file that cannot be used says why in one sentence.
#include "records/SqlStore.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "RecordsFixture.h"
#include "records/Event.h"
#include "records/FileDigest.h"
#include "records/Recorder.h"

using records_test::sampleEvent;
using ::testing::HasSubstr;

namespace {

TEST(SqlStore, KeepsEveryFieldAndEachUuidOnce) {
    records_test::TempFolder dir;
    auto store = records::SqlStore::openSqlite(dir.file("r.sqlite"));
    records::Event e =
        sampleEvent("000101 \xD0\x92\xD0\xB5\xD1\x80\xD1\x81\xD0\xB8\xD1\x8F 2.07 Eeprom OK",
                    "2026-11-12T09:00:00.000Z", records::Kind::Upload);
    e.result = records::Result::Differs;
    e.upload = records::UploadFacts{"fw 2.08.bin", records::sha256Hex("abc"), 40960, 321, "ok"};
    EXPECT_TRUE(store->add(e, true));
    EXPECT_FALSE(store->add(e, true));  // sent twice, kept once

    const auto events = store->events("000101");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], e);
    EXPECT_EQ(events[0].firmwareVersion, "2.07");
    EXPECT_EQ(store->pending(), 1);
    EXPECT_EQ(store->queued(10).at(0).uuid, e.uuid);
    store->unqueue(e.uuid);
    EXPECT_EQ(store->pending(), 0);

    struct stat st {};
    ASSERT_EQ(::stat(dir.file("r.sqlite").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // APN passwords and access values
}

TEST(SqlStore, AUnitShowsItsNewestNumberVersionAndResultWhateverOrderEventsArrive) {
    records_test::TempFolder dir;
    auto store = records::SqlStore::openSqlite(dir.file("r.sqlite"));
    records::Event later = sampleEvent("000101 V 2.08 OK", "2026-11-12T10:00:00.000Z");
    later.ownNumber = "+79000000077";  // the unit was given a new number
    records::Event earlier = sampleEvent("000101 V 2.07 OK", "2026-11-12T09:00:00.000Z");
    earlier.result = records::Result::Failed;
    store->add(later);
    store->add(earlier);  // arrives late, from another PC's outbox
    store->add(sampleEvent("000202 V 2.07 OK", "2026-11-12T08:00:00.000Z"));
    records::Event silent = sampleEvent("", "2026-11-12T11:00:00.000Z");
    silent.result = records::Result::Silent;
    store->add(silent);

    const auto units = store->units();
    ASSERT_EQ(units.size(), 2u);  // a silent terminal files under no unit
    EXPECT_EQ(units[0].unitId, "000101");
    EXPECT_EQ(units[0].ownNumber, "+79000000077");
    EXPECT_EQ(units[0].firmwareVersion, "2.08");
    EXPECT_EQ(units[0].lastResult, "ok");
    EXPECT_EQ(units[0].lastSeen, "2026-11-12T10:00:00.000Z");
    EXPECT_EQ(units[0].events, 2);
    const auto history = store->events("000101");
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].uuid, earlier.uuid);  // oldest first
    EXPECT_EQ(store->events("").size(), 4u);
}

TEST(SqlStore, AFileThatCannotBeUsedGivesOneSentence) {
    records_test::TempFolder dir;
    {
        std::ofstream(dir.file("garbage.sqlite")) << std::string(8192, 'x');
        ::chmod(dir.file("garbage.sqlite").c_str(), 0644);
        try {
            records::SqlStore::openSqlite(dir.file("garbage.sqlite"));
            ADD_FAILURE() << "a damaged file was taken";
        } catch (const records::StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr("is damaged"));
        }
        struct stat st {};  // not a records file: its mode is not ours to change
        ASSERT_EQ(::stat(dir.file("garbage.sqlite").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
    }
    {
        // A newer program's file is left as it is.
        records::SqlStore::openSqlite(dir.file("newer.sqlite"));
        {
            auto store = records::SqlStore::openSqlite(dir.file("newer.sqlite"));
            store->add(sampleEvent("000101 V 1", "2026-11-12T09:00:00.000Z"));
        }
        std::string sql = "sqlite3 " + dir.file("newer.sqlite") +
                          " 'UPDATE schema_version SET version = 99' 2>/dev/null";
        if (std::system(sql.c_str()) == 0) {
            try {
                records::SqlStore::openSqlite(dir.file("newer.sqlite"));
                ADD_FAILURE() << "a newer schema was taken";
            } catch (const records::StoreError& e) {
                EXPECT_THAT(e.what(), HasSubstr("newer version"));
            }
        }
    }
    {
        records::SqlStore::openSqlite(dir.file("ro.sqlite"));
        records::SqliteOptions readOnly;
        readOnly.readOnly = true;
        try {
            records::SqlStore::openSqlite(dir.file("ro.sqlite"), readOnly);
            ADD_FAILURE() << "a read-only file was taken";
        } catch (const records::StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr("is read-only"));
        }
    }
    {
        // Something else in the file's place: refused, and a FIFO does not hang the opening.
        ASSERT_EQ(::mkfifo(dir.file("fifo.sqlite").c_str(), 0600), 0);
        EXPECT_THROW(records::SqlStore::openSqlite(dir.file("fifo.sqlite")), records::StoreError);
    }
    // The front ends go on without records and know why.
    records::Recorder recorder(dir.file("garbage.sqlite"), "");
    EXPECT_FALSE(recorder.keeping());
    EXPECT_FALSE(recorder.record(sampleEvent("000101 V 1", "2026-11-12T09:00:00.000Z")));
    EXPECT_THAT(recorder.problem(), HasSubstr("is damaged"));
}

TEST(SqlStore, ALockedFileWaitsThenFailsWithoutThrowingAtTheCaller) {
    records_test::TempFolder dir;
    records::SqliteOptions quick;
    quick.busyTimeoutSeconds = 1;
    records::Recorder holder(dir.file("r.sqlite"), "", quick);
    records::Recorder other(dir.file("r.sqlite"), "", quick);
    ASSERT_TRUE(holder.keeping() && other.keeping());
    EXPECT_TRUE(other.record(sampleEvent("000101 V 1", "2026-11-12T09:00:00.000Z")));
    std::string lock =
        "sqlite3 " + dir.file("r.sqlite") +
        " 'BEGIN IMMEDIATE; SELECT 1; ' '.shell sleep 2' 'COMMIT;' >/dev/null 2>&1 &";
    if (std::system("command -v sqlite3 >/dev/null") != 0) GTEST_SKIP() << "no sqlite3 shell";
    ASSERT_EQ(std::system(lock.c_str()), 0);
    ::usleep(300000);
    EXPECT_FALSE(holder.record(sampleEvent("000101 V 1", "2026-11-12T09:01:00.000Z")));
    EXPECT_THAT(holder.problem(), HasSubstr("locked"));
    ::sleep(2);
    EXPECT_TRUE(holder.record(sampleEvent("000101 V 1", "2026-11-12T09:02:00.000Z")));
}

TEST(Records, TextsAndDigests) {
    EXPECT_EQ(records::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(records::firmwareVersionOf(
                  "004512 \xD0\x92\xD0\xB5\xD1\x80\xD1\x81\xD0\xB8\xD1\x8F 2.07 Eeprom OK"),
              "2.07");
    EXPECT_EQ(records::firmwareVersionOf(" 2.07"), "");
    EXPECT_EQ(records::withoutPassword("postgresql://tech:s3cret@db.example/vigil"),
              "postgresql://tech@db.example/vigil");
    EXPECT_EQ(records::withoutPassword("postgresql://db/vigil?password=s3cret&sslmode=require"),
              "postgresql://db/vigil?sslmode=require");
    EXPECT_EQ(records::withoutPassword("host=db password=s3cret dbname=v"),
              "host=db password=*** dbname=v");
}

}  // namespace
