// A controller whose keep block reads erased, through the program as a person
// or a script runs it: with no entry of its own it is never called ok, the
// journal command shows what might hold its bytes, and --keep-block-from
// writes a named entry back onto it, and onto nothing else.
#include "cli_run.h"
#include "simulator/controller_model.h"
#include "support/state_home.h"
#include "update/keep_block_journal.h"
#include "update/result_record.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <set>

using namespace quelmar;
using namespace quelmar::testing;
using update::JournalEntry;
using update::KeepBlockBytes;
using update::KeepBlockJournal;

namespace {

// The codes are written as numbers here, so renumbering one in the program fails these tests
// instead of passing along with it.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitKeepBlockMissing = 6;

const QString kErased = QStringLiteral("--simulate=erased,speed=20");

KeepBlockBytes filled(std::uint8_t value) {
    KeepBlockBytes bytes{};
    bytes.fill(value);
    return bytes;
}

// Writes `entry` as the journal file `name`, as a save or a set-aside left it.
void writeEntry(const ScopedStateHome& home, const QString& name, const JournalEntry& entry) {
    QVERIFY(QDir().mkpath(home.journalDir()));
    // The file name and the port inside the entry are given separately and nothing ties them
    // together; for a matching pair pass, say, keep-block-1-2 with port 1-2.
    QFile file(home.journalDir() + '/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text reaches the disk at the latest when the local QFile is destroyed on return, so a
    // CLI started afterwards reads a whole entry.
    file.write(KeepBlockJournal::format(entry).c_str());
}

// Takes the first result event, which is enough for runs with one controller. Without one it
// returns an empty object, whose fields read as empty strings, so the comparisons in the tests
// fail rather than crash.
QJsonObject resultOf(const CliRun& run) {
    for (const QJsonObject& event : jsonEvents(run.out)) {
        if (event.value("event").toString() == "result")
            return event;
    }
    return {};
}

// Whatever the end of a test, its folder can be removed afterwards.
struct ReadableAtEnd {
    const QString& folder;
    ~ReadableAtEnd() {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// The bytes of the last reply to a READ of the keep block: the verify's,
// what the flash holds once the update passed.
QByteArray keepBlockReadBack(const QString& trace) {
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray read = " OUT 3A52:B115 00 33 CC 55 03 3A 00 00 40 ";
    QByteArray reply;
    bool afterRead = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (afterRead && line.contains(" IN 3A52:B115 "))
            reply = QByteArray::fromHex(line.mid(line.indexOf(" IN 3A52:B115 ") + 14)).mid(1);
        afterRead = line.contains(read);
    }
    return reply;
}

// An unreadable file gives an empty string: a check that some text is present then fails, but a
// check that text is absent would pass, so pair the latter with the former.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class CliKeepBlockTest : public QObject {
    Q_OBJECT
private slots:
    void erasedWithoutEntryIsKeepBlockMissing();
    void quietRunStillSaysSo();
    void helpNamesTheExitCode();
    void failureAfterEraseNamesTheEntryAndThePort();
    void journalListsEntriesAndSetAsideFiles();
    void journalSaysWhenItsFolderCannotBeRead_data();
    void journalSaysWhenItsFolderCannotBeRead();
    void keepBlockFromWritesTheNamedEntry();
    void aCopyVerifiedOnItsUnitIsRetired();
    void keepBlockFromRefuses_data();
    void keepBlockFromRefuses();
    void keepBlockFromLosesNoEntry_data();
    void keepBlockFromLosesNoEntry();
    void keepBlockFromRefusesAnErasedEntry();
    void wayBackOnAnotherStation();
    void keepBlockForRefuses_data();
    void keepBlockForRefuses();
};

void CliKeepBlockTest::erasedWithoutEntryIsKeepBlockMissing() {
    ScopedStateHome home;
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");
    const QString results = dir.filePath("results.jsonl");

    const CliRun run =
        runCli({"update", kErased, "--json", "--trace", trace, "--results", results});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kExitKeepBlockMissing);
    const QJsonObject result = resultOf(run);
    QCOMPARE(result.value("result").toString(), QString("keep-block-missing"));
    QCOMPARE(result.value("keep_block_missing").toBool(), true);
    // The new version is reported all the same, so a filled new_version does not by itself mean
    // ok.
    QCOMPARE(result.value("new_version").toString().isEmpty(), false);
    const QString record = readAll(results);
    QVERIFY2(record.contains("\"result\":\"keep-block-missing\"") &&
                 record.contains("\"keep_block_missing\":true"),
             qPrintable(record));
    const QString traced = readAll(trace);
    QVERIFY2(traced.contains(QRegularExpression(" RESULT 3A52:B115 keep-block-missing\n")),
             qPrintable(traced.right(400)));
    QVERIFY(!traced.contains(" RESULT 3A52:B115 ok"));
}

// --quiet drops the notices; the result line and the sentence stay.
void CliKeepBlockTest::quietRunStillSaysSo() {
    ScopedStateHome home;
    // Another unit's entry on the same port, set aside earlier: named as a
    // place the bytes might be.
    writeEntry(home, "aside-keep-block-0-2-1700000000",
               {"0-2", 0x3A52, 0xB115, 1700000000, filled(0x42), {}});

    const CliRun run = runCli({"update", kErased, "--quiet"});

    QVERIFY(run.finished);
    // The set-aside file is only named, not written back by itself: the outcome is still 6 with it
    // in the journal.
    QCOMPARE(run.exitCode, kExitKeepBlockMissing);
    QVERIFY2(run.out.contains(" keep-block-missing "), qPrintable(run.out));
    QVERIFY2(run.err.contains("keep block") &&
                 run.err.contains("aside-keep-block-0-2-1700000000") &&
                 run.err.contains("--keep-block-from"),
             qPrintable(run.err));
}

void CliKeepBlockTest::helpNamesTheExitCode() {
    const CliRun run = runCli({"update", "--help"});
    QCOMPARE(run.exitCode, 0);
    // The line break and two spaces pin the 6 to the start of a table row, so a 6 elsewhere in the
    // help cannot match.
    QVERIFY2(run.out.contains(QRegularExpression("\n  6 +keep block missing")),
             qPrintable(run.out));
    QVERIFY(run.out.contains("--keep-block-from <NAME>"));
}

// Once ERASE is out the bytes are only in the port's entry, which another
// port, another account or another PC never finds.
void CliKeepBlockTest::failureAfterEraseNamesTheEntryAndThePort() {
    // Both runs share this home, so the second starts with the entry the first one left.
    ScopedStateHome home;
    const QString entry = home.journalDir() + "/keep-block-0-1";

    const CliRun plain = runCli({"update", "--simulate=unplug-write,speed=20", "--quiet"});

    QCOMPARE(plain.exitCode, kExitFailed);
    QVERIFY2(plain.err.contains("plug it into the same port (0-1) and run the update again as "
                                "the same user") &&
                 plain.err.contains(entry),
             qPrintable(plain.err));
    // The entry must outlive the failed run: a later update can only restore from it if it is
    // still there.
    QVERIFY(QFile::exists(entry));

    const CliRun json = runCli({"update", "--simulate=unplug-write,speed=20", "--json"});
    QCOMPARE(json.exitCode, kExitFailed);
    QCOMPARE(resultOf(json).value("journal_entry").toString(), entry);
}

// Every file of the folder has a line: an entry with its fields, any other
// with what keeps it from being one. A save cut short by a crash leaves its
// temporary file, an entry when it is whole.
void CliKeepBlockTest::journalListsEntriesAndSetAsideFiles() {
    ScopedStateHome home;
    const JournalEntry entry{"1-2", 0x3A52, 0xB115, 1765792800, filled(0x51), "SN-7"};
    writeEntry(home, "keep-block-1-2", entry);
    writeEntry(home, "keep-block-1-2.new-AbC123", entry);
    writeEntry(home, "aside-keep-block-1-3-1765792900",
               {"1-3", 0x3A52, 0xB115, 1765792700, filled(0x62), {}});
    const auto writeText = [&home](const QString& name, const QByteArray& text) {
        QFile file(home.journalDir() + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    writeText("keep-block-1-4", "cut short");
    writeText("keep-block-1-3.new-XyZ789", "quelmar-d115 keep block 1\nport 1-3\n");
    writeText("results-2026-01-01.jsonl", "{}\n");
    QVERIFY(QDir().mkpath(home.journalDir() + "/aside-keep-block-1-5-1765792800"));

    const CliRun plain = runCli({"journal"});
    const CliRun json = runCli({"journal", "--json"});

    QCOMPARE(plain.exitCode, 0);
    const QStringList rows = lines(plain.out);
    QCOMPARE(rows.size(), 8);
    QCOMPARE(rows[0], QString("aside-keep-block-1-3-1765792900  port 1-3  loader 3A52:B115  "
                              "serial -  saved 2025-12-15T09:58:20Z  bytes 62 62 62 62 62 62 62 "
                              "62 62 62 62 62 62 62 62 62"));
    QCOMPARE(rows[1], QString("aside-keep-block-1-5-1765792800  unreadable: a folder, not a file"));
    QVERIFY2(rows[2].startsWith("keep-block-1-2  port 1-2  loader 3A52:B115  serial SN-7  saved "
                                "2025-12-15T10:00:00Z  bytes 51 51"),
             qPrintable(rows[2]));
    QVERIFY2(rows[3].startsWith("keep-block-1-2.new-AbC123  port 1-2  loader 3A52:B115  serial "
                                "SN-7  saved 2025-12-15T10:00:00Z  bytes 51 51"),
             qPrintable(rows[3]));
    QCOMPARE(rows[4], QString("keep-block-1-3.new-XyZ789  unreadable: a save cut short, not a "
                              "whole entry"));
    QCOMPARE(rows[5], QString("keep-block-1-4  unreadable: not in the entry's form"));
    QCOMPARE(rows[6], QString("results-2026-01-01.jsonl  not a journal file"));
    QCOMPARE(rows[7], QString("1 set-aside copy waits for its unit."));

    QCOMPARE(json.exitCode, 0);
    const auto events = jsonEvents(json.out);
    QCOMPARE(events.size(), std::size_t(7));
    QCOMPARE(events[0].value("set_aside").toBool(), true);
    QCOMPARE(events[0].value("kind").toString(), QString("set-aside"));
    QCOMPARE(events[0].value("waits_for_unit").toBool(), true);
    QCOMPARE(events[1].value("readable").toBool(), false);
    QCOMPARE(events[1].value("reason").toString(), QString("a folder, not a file"));
    QCOMPARE(events[2].value("name").toString(), QString("keep-block-1-2"));
    QCOMPARE(events[2].value("kind").toString(), QString("entry"));
    QCOMPARE(events[2].value("serial").toString(), QString("SN-7"));
    QCOMPARE(events[2].value("port").toString(), QString("1-2"));
    QCOMPARE(events[3].value("kind").toString(), QString("temporary"));
    QCOMPARE(events[3].value("readable").toBool(), true);
    QCOMPARE(events[5].value("readable").toBool(), false);
    QCOMPARE(events[6].value("kind").toString(), QString("other"));
    QCOMPARE(events[6].value("reason").toString(), QString("not a journal file"));
}

// A folder that cannot be read is no empty journal: saying "no entries"
// there would hide the only copy of a unit's bytes. Root reads a folder of
// mode 000, so that row drops to nobody's account for the run.
void CliKeepBlockTest::journalSaysWhenItsFolderCannotBeRead_data() {
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("never written") << "none" << 0;
    QTest::newRow("a file at its path") << "file at folder" << kExitFailed;
    QTest::newRow("a file on its path") << "file above folder" << kExitFailed;
    QTest::newRow("no permission") << "mode 000" << kExitFailed;
}

void CliKeepBlockTest::journalSaysWhenItsFolderCannotBeRead() {
    QFETCH(QString, blocker);
    QFETCH(int, exitCode);
    ScopedStateHome home;
    QString folder = home.journalDir();
    QStringList program{QUELMAR_CLI_BINARY};
    const ReadableAtEnd restore{folder};
    if (blocker == "file at folder") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (blocker == "file above folder") {
        QFile file(home.path() + "/state");
        QVERIFY(file.open(QIODevice::WriteOnly));
        qputenv("XDG_STATE_HOME", (home.path() + "/state").toLocal8Bit());
        folder = home.path() + "/state/quelmar-d115";
    } else if (blocker == "mode 000") {
        writeEntry(home, "keep-block-1-2", {"1-2", 0x3A52, 0xB115, 1765792800, filled(0x51), {}});
        QVERIFY(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(folder, {}));
        if (::geteuid() == 0) {
            if (!QFile::exists("/usr/bin/setpriv"))
                QSKIP("root reads any folder, and setpriv is not here to drop that");
            program = QStringList{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                  "--clear-groups", QUELMAR_CLI_BINARY};
            // A build under root's own folder is out of nobody's reach.
            QProcess probe;
            probe.start(program.front(), program.mid(1) + QStringList{"--version"});
            if (!probe.waitForFinished(kRunLimitMs) || probe.exitStatus() != QProcess::NormalExit ||
                probe.exitCode() != 0)
                QSKIP("root reads any folder, and nobody's account cannot run this build");
        }
    }

    for (const QStringList& args : {QStringList{"journal"}, QStringList{"journal", "--json"}}) {
        QProcess process;
        process.setProcessEnvironment(noDisplay());
        process.start(program.front(), program.mid(1) + args);
        const CliRun run = finishCli(process);

        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        if (exitCode == 0) {
            if (args.size() == 1)
                QCOMPARE(run.err, "No journal entries in " + folder + ".\n");
            continue;
        }
        QVERIFY2(run.err.startsWith("The journal folder " + folder + " cannot be read: ") &&
                     !run.err.contains("No journal entries"),
                 qPrintable(run.err));
    }
}

// The named entry's bytes go onto the erased unit: the verify passes only
// with them in the flash, and the journal keeps the file it came from.
void CliKeepBlockTest::keepBlockFromWritesTheNamedEntry() {
    ScopedStateHome home;
    const QString name = "aside-keep-block-0-9-1765792800";
    // The entry belongs to port 0-9 while the run updates 0-1: an entry named by hand need not
    // match the port.
    writeEntry(home, name, {"0-9", 0x3A52, 0xB115, 1765792800, filled(0x3C), "SN-9"});
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");

    const CliRun run = runCli({"update", "--port", "0-1", kErased, "--keep-block-from", name,
                               "--json", "--trace", trace});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(resultOf(run).value("result").toString(), QString("ok"));
    QVERIFY(readAll(trace).contains(" NOTE 3A52:B115 Keep block restored from journal\n"));
    QVERIFY(QFile::exists(home.journalDir() + '/' + name));
}

// A set-aside copy is needless once its unit, known by the serial number
// it listed, has been verified with those very bytes at 0x3A00: it moves to
// the retired folder, where `journal` still lists it. Any copy that differs
// in serial number or bytes, or names none, still waits for its unit.
void CliKeepBlockTest::aCopyVerifiedOnItsUnitIsRetired() {
    ScopedStateHome home;
    const sim::Flash flash = sim::factoryFlash(1);
    KeepBlockBytes own{};
    std::copy_n(flash.begin() + kKeepBlock, kBlockSize, own.begin());
    const std::string serial = sim::serialNumber(1);
    const QString retired = "aside-keep-block-0-7-1765792800";
    writeEntry(home, retired, {"0-7", 0x3A52, 0xB115, 1765792800, own, serial});
    writeEntry(home, "aside-keep-block-0-8-1765792800",
               {"0-8", 0x3A52, 0xB115, 1765792800, filled(0x42), serial});
    writeEntry(home, "aside-keep-block-0-9-1765792800",
               {"0-9", 0x3A52, 0xB115, 1765792800, own, {}});
    const QString before = readAll(home.journalDir() + '/' + retired);
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");

    const CliRun run = runCli({"update", "--simulate=normal,speed=20", "--json", "--trace", trace});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(resultOf(run).value("result").toString(), QString("ok"));
    const QString kept = home.journalDir() + "/retired/" + retired;
    QVERIFY(!QFile::exists(home.journalDir() + '/' + retired));
    QCOMPARE(readAll(kept), before);
    QVERIFY2(readAll(trace).contains(" NOTE 3A52:B115 Journal copy verified on its unit: retired "
                                     "to " +
                                     kept + "\n"),
             qPrintable(readAll(trace)));
    bool told = false;
    for (const QJsonObject& event : jsonEvents(run.out))
        told = told || (event.value("event").toString() == "notice" &&
                        event.value("text").toString().contains(kept));
    QVERIFY2(told, qPrintable(run.out));

    const CliRun journal = runCli({"journal"});
    QCOMPARE(journal.exitCode, 0);
    const QStringList rows = lines(journal.out);
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[0].startsWith("aside-keep-block-0-8-1765792800  port 0-8"), qPrintable(rows[0]));
    QVERIFY2(rows[1].startsWith("aside-keep-block-0-9-1765792800  port 0-9"), qPrintable(rows[1]));
    QVERIFY2(rows[2].startsWith("retired/" + retired + "  port 0-7"), qPrintable(rows[2]));
    QCOMPARE(rows[3], QString("2 set-aside copies wait for their unit; 1 retired."));
}

void CliKeepBlockTest::keepBlockFromRefuses_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("block not erased")
        << "--simulate=loader,speed=20"
        << "keep-block-0-9" << kExitFailed << "holds its own keep block";
    QTest::newRow("a slash") << kErased << "../quelmar-d115/keep-block-0-9" << kExitUsage
                             << "not the name of a journal entry";
    QTest::newRow("dot dot") << kErased << "aside-keep-block-..-9" << kExitUsage
                             << "not the name of a journal entry";
    QTest::newRow("a link") << kErased << "keep-block-link" << kExitUsage << "not a regular file";
    QTest::newRow("no such entry") << kErased << "keep-block-5-5" << kExitUsage << "no such entry";
}

void CliKeepBlockTest::keepBlockFromRefuses() {
    QFETCH(QString, scenario);
    QFETCH(QString, name);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    ScopedStateHome home;
    writeEntry(home, "keep-block-0-9", {"0-9", 0x3A52, 0xB115, 1765792800, filled(0x3C), {}});
    QVERIFY(
        QFile::link(home.journalDir() + "/keep-block-0-9", home.journalDir() + "/keep-block-link"));

    const CliRun run =
        runCli({"update", "--port", "0-1", scenario, "--keep-block-from", name, "--quiet"});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    // Four rows share exit code 2, so the wording is what shows which check refused.
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
}

// Every block the journal held before a restore from a named file is still
// in one of its files afterwards, the named file among them: the port's own
// entry may be the only copy of another unit's bytes.
void CliKeepBlockTest::keepBlockFromLosesNoEntry_data() {
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("setAside");
    QTest::newRow("another file") << "aside-keep-block-0-9-1" << true;
    QTest::newRow("the port's own entry") << "keep-block-0-1" << false;
}

void CliKeepBlockTest::keepBlockFromLosesNoEntry() {
    QFETCH(QString, named);
    QFETCH(bool, setAside);
    ScopedStateHome home;
    writeEntry(home, "keep-block-0-1", {"0-1", 0x3A52, 0xB115, 1765792800, filled(0x51), "SN-1"});
    writeEntry(home, "aside-keep-block-0-9-1",
               {"0-9", 0x3A52, 0xB115, 1765792700, filled(0x3C), {}});
    const QString namedBefore = readAll(home.journalDir() + '/' + named);
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");

    const CliRun run = runCli({"update", "--port", "0-1", kErased, "--keep-block-from", named,
                               "--quiet", "--trace", trace});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    std::set<std::uint8_t> held;
    for (const update::ListedEntry& listed : KeepBlockJournal(home.journalDir()).list()) {
        if (listed.entry)
            held.insert(listed.entry->bytes.front());
    }
    QVERIFY2(held.count(0x51) == 1 && held.count(0x3C) == 1, qPrintable(run.out));
    QCOMPARE(readAll(home.journalDir() + '/' + named), namedBefore);
    const QString traced = readAll(trace);
    QCOMPARE(traced.contains(QRegularExpression(" NOTE 3A52:B115 [^\n]*: journal entry kept as "
                                                "[^\n]*aside-keep-block-0-1-")),
             setAside);
}

// An entry whose bytes are erased holds nothing to write back.
void CliKeepBlockTest::keepBlockFromRefusesAnErasedEntry() {
    ScopedStateHome home;
    const QString name = "aside-keep-block-0-9-1";
    writeEntry(home, name, {"0-9", 0x3A52, 0xB115, 1765792800, filled(0xFF), {}});

    const CliRun run =
        runCli({"update", "--port", "0-1", kErased, "--keep-block-from", name, "--quiet"});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kExitUsage);
    QVERIFY2(run.err.contains(name) && run.err.contains("erased"), qPrintable(run.err));
    QVERIFY2(!run.out.contains(" ok "), qPrintable(run.out));
}

// A unit fails after ERASE on one station and goes to another, whose
// journal knows nothing of it: the first station's results file alone gives
// its own bytes back, found by the serial number on its label.
void CliKeepBlockTest::wayBackOnAnotherStation() {
    const QString serial = "QD115-SN-00317429"; // the simulator's first unit
    QTemporaryDir site;
    const QString records = site.filePath("results-line-1.jsonl");
    QString recorded;
    {
        ScopedStateHome line;
        const CliRun failed =
            runCli({"update", "--simulate=unplug-write,speed=20", "--quiet", "--results", records});
        QCOMPARE(failed.exitCode, kExitFailed);
        QVERIFY2(failed.err.contains("--keep-block-for " + serial + " --records " + records),
                 qPrintable(failed.err));
        const auto lines = jsonEvents(readAll(records));
        QCOMPARE(lines.size(), std::size_t(1));
        const QJsonObject kept = lines.front().value("keep_block").toObject();
        QCOMPARE(kept.value("serial").toString(), serial);
        recorded = kept.value("bytes").toString();
    }
    // The unit's own block: its serial number first.
    QVERIFY2(QByteArray::fromHex(recorded.toLatin1()).startsWith(serial.toLatin1()),
             qPrintable(recorded));

    ScopedStateHome bench;
    const CliRun journalOnly =
        runCli({"update", "--port", "0-1", kErased, "--keep-block-for", serial, "--quiet"});
    QCOMPARE(journalOnly.exitCode, kExitUsage);
    QVERIFY2(journalOnly.err.contains("No keep block of the controller " + serial),
             qPrintable(journalOnly.err));

    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");
    const CliRun restored = runCli({"update", "--port", "0-1", kErased, "--keep-block-for", serial,
                                    "--records", records, "--json", "--trace", trace});
    QCOMPARE(restored.exitCode, 0);
    QCOMPARE(resultOf(restored).value("result").toString(), QString("ok"));
    QVERIFY(readAll(trace).contains(" NOTE 3A52:B115 Keep block restored from journal\n"));
    QCOMPARE(keepBlockReadBack(trace).toHex().toUpper(), recorded.toLatin1());
}

void CliKeepBlockTest::keepBlockForRefuses_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("records"); // "link": a link to the records
    QTest::addColumn<QString>("says");
    QTest::newRow("block not erased") << "--simulate=loader,speed=20"
                                      << "results.jsonl"
                                      << "holds its own keep block";
    QTest::newRow("records file a link") << kErased << "link"
                                         << "Cannot read the records file";
    QTest::newRow("several blocks") << kErased << "several"
                                    << "Different keep blocks are recorded for the controller SN-7";
    QTest::newRow("only an erased one") << kErased << "erased"
                                        << "is erased itself";
    QTest::newRow("from another loader") << kErased << "other loader"
                                         << "read from a loader of other IDs than the "
                                            "controller's at port 0-1 (3A52:B116, not 3A52:B115)";
}

void CliKeepBlockTest::keepBlockForRefuses() {
    QFETCH(QString, scenario);
    QFETCH(QString, records);
    QFETCH(QString, says);
    ScopedStateHome home;
    QTemporaryDir dir;
    const auto line = [&records](std::uint8_t value) {
        update::UnitResult r;
        r.port = "1-2";
        r.journalEntry = "/state/keep-block-1-2";
        const std::uint16_t product = records == "other loader" ? 0xB116 : 0xB115;
        r.keepBlockSaved = JournalEntry{"1-2", 0x3A52, product, 1765792800, filled(value), "SN-7"};
        return QJsonDocument(update::resultFields(r)).toJson(QJsonDocument::Compact) + '\n';
    };
    QFile file(dir.filePath("results.jsonl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(records == "several" ? line(0x51) + line(0x62)
                                    : line(records == "erased" ? 0xFF : 0x51));
    file.close();
    QString named = dir.filePath("results.jsonl");
    if (records == "link") {
        named = dir.filePath("link.jsonl");
        QVERIFY(QFile::link(file.fileName(), named));
    }

    const CliRun run = runCli({"update", "--port", "0-1", scenario, "--keep-block-for", "SN-7",
                               "--records", named, "--quiet"});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kExitUsage);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(!run.out.contains(" ok "), qPrintable(run.out));
}

QTEST_GUILESS_MAIN(CliKeepBlockTest)
#include "tst_cli_keep_block.moc"
