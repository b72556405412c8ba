// update --all: several simulated controllers at once, each with its own
// reports, keep block and pacing; one unit's failure touches no other; a
// controller plugged in meanwhile joins in; a port another program holds is
// left alone.
#include "cli_run.h"
#include "core/port_lock.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include <unistd.h>

using namespace quelmar::testing;

namespace {

struct TraceLine {
    long long ms = 0;
    QString kind;
    QString device; // "3A52:B115@0-2"
    QString rest;
};

std::vector<TraceLine> parseTrace(const QStringList& raw) {
    std::vector<TraceLine> out;
    for (const QString& line : raw) {
        TraceLine t;
        t.ms = line.section(' ', 0, 0).toLongLong();
        t.kind = line.section(' ', 1, 1);
        t.device = line.section(' ', 2, 2);
        t.rest = line.section(' ', 3);
        out.push_back(t);
    }
    return out;
}

// The result event of each port.
std::map<QString, QJsonObject> resultsByPort(const std::vector<QJsonObject>& events) {
    std::map<QString, QJsonObject> results;
    for (const QJsonObject& e : events) {
        if (e["event"].toString() == "result")
            results[e["port"].toString()] = e;
    }
    return results;
}

QString hexOf(const QByteArray& text) {
    return QString::fromLatin1(text.toHex(' ').toUpper());
}

} // namespace

class TestCliGang : public QObject {
    Q_OBJECT
private slots:
    void fourTogetherEachExactAndPaced();
    void oneOfFourUnpluggedMidWrite();
    void lateControllerJoinsRunningOnes();
    void worstOutcomeGivesTheExitCode();
    void everyResultComesBeforeTheTally();
    void unitThatCannotBeOpenedHoldsUpNoOther();
    void portHeldByAnotherProgramIsLeftAlone_data();
    void portHeldByAnotherProgramIsLeftAlone();
    void busyIsWordedWithItsHolder();
};

// Four at the real pacing: each unit's reports are those of a single update
// but for its own keep block, and each keeps its own 30 ms and 50 ms waits.
void TestCliGang::fourTogetherEachExactAndPaced() {
    QTemporaryDir dir;
    const QString singleTrace = dir.filePath("single.log");
    const CliRun single =
        runCli({"update", "--simulate=loader,speed=10", "--quiet", "--trace", singleTrace});
    QCOMPARE(single.exitCode, 0);
    QStringList reference;
    for (const TraceLine& t : parseTrace(readLines(singleTrace))) {
        if (t.kind == "OUT" && t.device == "3A52:B115")
            reference << t.rest;
    }
    // The keep block read twice (until two replies agree), ERASE, WRITE, 224
    // data reports, 224 verify READs, RESET.
    constexpr int kErase = 2;
    constexpr int kFirstData = kErase + 2;
    QCOMPARE(reference.size(), kFirstData + 224 + 224 + 1);

    const QString gangTrace = dir.filePath("gang.log");
    const CliRun run =
        runCli({"update", "--all", "--simulate=normal,count=4", "--json", "--trace", gangTrace});
    QCOMPARE(run.exitCode, 0);
    const auto results = resultsByPort(jsonEvents(run.out));
    QCOMPARE(results.size(), std::size_t{4});
    for (const auto& [port, r] : results) {
        QCOMPARE(r["result"].toString(), QString("ok"));
        QCOMPARE(r["new_version"].toString(), QString("2.07"));
    }

    const auto lines = parseTrace(readLines(gangTrace));
    QVERIFY(!lines.empty());
    for (const TraceLine& t : lines)
        QVERIFY2(t.device.contains('@'), qPrintable(t.device)); // every line names its port
    for (int unit = 1; unit <= 4; ++unit) {
        const QString loader = QStringLiteral("3A52:B115@0-%1").arg(unit);
        std::vector<TraceLine> outs;
        for (const TraceLine& t : lines) {
            if (t.kind == "OUT" && t.device == loader)
                outs.push_back(t);
        }
        QCOMPARE(int(outs.size()), reference.size());
        // Only the data report of the keep block differs from a single
        // update of unit 1, and it carries this unit's own serial number.
        const QString serial = hexOf(
            QStringLiteral("QD115-SN-%1").arg(317429 + unit - 1, 8, 10, QChar('0')).toLatin1());
        for (int i = 0; i < reference.size(); ++i) {
            const bool keepBlockData = i == kFirstData + 208;
            if (!keepBlockData || unit == 1)
                QVERIFY2(outs[i].rest == reference[i],
                         qPrintable(loader + " report " + QString::number(i)));
            else
                QVERIFY2(outs[i].rest.contains(serial), qPrintable(outs[i].rest));
        }
        // Pacing: the erase's 12 x 50 ms after ERASE, 30 ms after every other
        // report (the trace counts whole milliseconds).
        for (std::size_t i = 1; i < outs.size(); ++i) {
            const long long gap = outs[i].ms - outs[i - 1].ms;
            const long long floor = i == kErase + 1 ? 12 * 50 - 1 : 30 - 1;
            QVERIFY2(gap >= floor,
                     qPrintable(QStringLiteral("%1 report %2: %3 ms").arg(loader).arg(i).arg(gap)));
        }
    }
}

void TestCliGang::oneOfFourUnpluggedMidWrite() {
    QTemporaryDir dir;
    const QString trace = dir.filePath("t.log");
    const CliRun run = runCli({"update", "--all", "--simulate=unplug-write,count=4,unit=2,speed=10",
                               "--json", "--trace", trace});
    QCOMPARE(run.exitCode, 1);
    const auto results = resultsByPort(jsonEvents(run.out));
    QCOMPARE(results.size(), std::size_t{4});
    for (const auto& [port, r] : results) {
        if (port != "0-2") {
            QCOMPARE(r["result"].toString(), QString("ok"));
            continue;
        }
        QCOMPARE(r["result"].toString(), QString("failed"));
        QCOMPARE(r["phase"].toString(), QString("data"));
        QVERIFY(r["block"].toInt() >= 99 && r["block"].toInt() <= 100);
        QVERIFY(r["address"].toString().startsWith("0x1E") || r["address"].toString() == "0x1F00");
    }
    QVERIFY2(
        run.err.contains("The update of the controller at port 0-2 failed in the data of block"),
        qPrintable(run.err));
    QVERIFY(!run.err.contains("port 0-1") && !run.err.contains("port 0-3"));
    const QStringList traced = readLines(trace);
    QVERIFY(std::any_of(traced.begin(), traced.end(), [](const QString& l) {
        return l.contains(" FAIL 3A52:B115@0-2 data: block");
    }));
    const auto events = jsonEvents(run.out);
    QCOMPARE(events.back()["event"].toString(), QString("tally"));
    QCOMPARE(events.back()["ok"].toInt(), 3);
    QCOMPARE(events.back()["failed"].toInt(), 1);
}

// Controllers plugged in 0.2 s apart, each while the earlier ones are still
// being updated: all of them are updated, side by side.
void TestCliGang::lateControllerJoinsRunningOnes() {
    const CliRun run =
        runCli({"update", "--all", "--simulate=late,count=3,speed=10", "--wait", "30", "--json"});
    QCOMPARE(run.exitCode, 0);
    const auto events = jsonEvents(run.out);
    const auto results = resultsByPort(events);
    QCOMPARE(results.size(), std::size_t{3});
    for (const auto& [port, r] : results)
        QCOMPARE(r["result"].toString(), QString("ok"));
    // The third one was claimed before the first one had its result.
    int thirdClaimed = -1;
    int firstResult = -1;
    for (int i = 0; i < int(events.size()); ++i) {
        const QString name = events[i]["event"].toString();
        const QString port = events[i]["port"].toString();
        if (name == "claimed" && port == "0-3" && thirdClaimed < 0)
            thirdClaimed = i;
        if (name == "result" && port == "0-1")
            firstResult = i;
    }
    QVERIFY(thirdClaimed >= 0);
    QVERIFY(thirdClaimed < firstResult);
}

void TestCliGang::worstOutcomeGivesTheExitCode() {
    const CliRun run = runCli({"update", "--all", "--simulate=no-return,count=2,unit=2,speed=10"});
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(QRegularExpression(" 0-1 2\\.05 -> 2\\.07 ok ").match(run.out).hasMatch(),
             qPrintable(run.out));
    QVERIFY2(QRegularExpression(" 0-2 2\\.05 -> - not-back ").match(run.out).hasMatch(),
             qPrintable(run.out));
    QVERIFY(run.out.contains("tally: 2 units: 1 ok, 0 up-to-date, 0 failed, 1 not-back"));
}

// Units that end at their claim (no access) each get one result line, and
// the tally closes the output once every unit has its result.
void TestCliGang::everyResultComesBeforeTheTally() {
    const CliRun run = runCli({"update", "--all", "--simulate=no-access,count=3,speed=10"});
    QCOMPARE(run.exitCode, 5);
    const QStringList out = lines(run.out);
    QVERIFY2(!out.isEmpty() && out.back().startsWith("tally: 3 units:"), qPrintable(run.out));
    for (const char* port : {" 0-1 ", " 0-2 ", " 0-3 "}) {
        QVERIFY2(run.out.count(QRegularExpression(QString(port) + ".* no-access ")) == 1,
                 qPrintable(run.out));
    }
}

// The claim of a unit that cannot be opened is retried while the others'
// restarts into their loaders are handled: each unit has one result, and
// only the one that cannot be opened fails.
void TestCliGang::unitThatCannotBeOpenedHoldsUpNoOther() {
    const CliRun run =
        runCli({"update", "--all", "--simulate=no-access,count=8,unit=3,speed=20", "--json"});
    QVERIFY2(run.finished, qPrintable(run.err));
    const std::vector<QJsonObject> events = jsonEvents(run.out);
    QVERIFY2(!events.empty(), qPrintable(run.out));
    std::map<QString, int> resultsOf;
    for (const QJsonObject& e : events) {
        if (e["event"].toString() == "result")
            ++resultsOf[e["port"].toString()];
    }
    QCOMPARE(resultsOf.size(), std::size_t{8});
    for (const auto& [port, count] : resultsOf)
        QVERIFY2(count == 1, qPrintable(port + " has several results:\n" + run.out));
    const auto results = resultsByPort(events);
    for (const auto& [port, result] : results) {
        const QString expected = port == "0-3" ? "no-access" : "ok";
        QVERIFY2(result["result"].toString() == expected, qPrintable(port + ":\n" + run.out));
    }
    QCOMPARE(run.exitCode, 5);
}

void TestCliGang::portHeldByAnotherProgramIsLeftAlone_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QStringList>("outcomes"); // of ports 0-1, 0-2...
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the one controller")
        << QStringList{"update", "--simulate=normal,speed=10"} << "0-1" << QStringList{"busy"} << 7;
    QTest::newRow("one of two") << QStringList{"update", "--all",
                                               "--simulate=normal,count=2,speed=10"}
                                << "0-2" << QStringList{"ok", "busy"} << 7;
    // Nothing was done to a busy one: any unit that did fail says more.
    QTest::newRow("a failure beside it")
        << QStringList{"update", "--all", "--simulate=no-return,count=2,unit=2,speed=10"} << "0-1"
        << QStringList{"busy", "not-back"} << 4;
}

// This test process holds the port's lock as the station would: the CLI, a
// process of its own, never opens that controller and says who holds it.
void TestCliGang::portHeldByAnotherProgramIsLeftAlone() {
    QFETCH(QStringList, args);
    QFETCH(QString, held);
    QFETCH(QStringList, outcomes);
    QFETCH(int, exitCode);
    quelmar::core::PortLockAttempt other =
        quelmar::core::takePortLock(held.toStdString(), "quelmar-d115-station");
    QCOMPARE(other.state, quelmar::core::PortLockState::Taken);

    const CliRun run = runCli(args << "--json");
    QVERIFY2(run.finished, qPrintable(run.err));
    const std::vector<QJsonObject> events = jsonEvents(run.out);
    QVERIFY2(!events.empty(), qPrintable(run.out));
    const auto results = resultsByPort(events);
    QCOMPARE(results.size(), std::size_t(outcomes.size()));
    for (int i = 0; i < outcomes.size(); ++i) {
        const QString port = QStringLiteral("0-%1").arg(i + 1);
        QVERIFY2(results.count(port) && results.at(port)["result"].toString() == outcomes[i],
                 qPrintable(port + ":\n" + run.out));
    }
    const QJsonObject busy = results.at(held);
    QCOMPARE(busy["held_by"].toString(), QString("quelmar-d115-station"));
    QCOMPARE(busy["held_by_pid"].toInteger(), qint64(::getpid()));
    for (const QJsonObject& e : events) {
        QVERIFY2(!(e["port"].toString() == held && e["event"].toString() == "claimed"),
                 qPrintable(run.out));
    }
    QCOMPARE(run.exitCode, exitCode);
}

void TestCliGang::busyIsWordedWithItsHolder() {
    quelmar::core::PortLockAttempt other =
        quelmar::core::takePortLock("0-1", "quelmar-d115-station");
    QCOMPARE(other.state, quelmar::core::PortLockState::Taken);
    const CliRun run = runCli({"update", "--all", "--simulate=normal,speed=10"});
    QCOMPARE(run.exitCode, 7);
    const QString sentence = QStringLiteral("The controller at port 0-1 is being updated by "
                                            "quelmar-d115-station (pid %1); it was left alone.")
                                 .arg(::getpid());
    QVERIFY2(run.err.contains(sentence), qPrintable(run.err));
    QVERIFY2(QRegularExpression(" 0-1 - -> - busy ").match(run.out).hasMatch(),
             qPrintable(run.out));
    QVERIFY2(run.out.contains("tally: 1 units: 0 ok, 0 up-to-date, 0 failed, 0 not-back, "
                              "0 no-access, 1 busy in "),
             qPrintable(run.out));
}

QTEST_GUILESS_MAIN(TestCliGang)
#include "tst_cli_gang.moc"
