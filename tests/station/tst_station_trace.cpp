// The station drives the engine's gang and nothing else: its trace of a
// gang update is the command-line updater's, device by device and line by
// line, apart from the times.
#include "cli/cli_run.h"
#include "devicelink/trace.h"
#include "launch/backend_choice.h"
#include "station/station_window.h"
#include "support/trace_file.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace quelmar;
using namespace quelmar::testing;

namespace {

constexpr int kSpeed = 10;

// Each device's lines in their order, without times; the lines of different
// devices interleave as their threads happen to run. Input reports of a
// controller in normal mode come as it pleases, so those are left out.
std::map<QString, QStringList> byDevice(const QStringList& trace) {
    std::map<QString, QStringList> devices;
    for (const QString& line : trace) {
        const QString text = withoutTime(line);
        const QString kind = text.section(' ', 0, 0);
        const QString device = text.section(' ', 1, 1);
        if (kind == "REPEAT" || (kind == "IN" && device.startsWith("3A51:")))
            continue;
        devices[device] << text;
    }
    return devices;
}

} // namespace

class TestStationTrace : public QObject {
    Q_OBJECT
private slots:
    void sameTraceAsTheCommandLine_data();
    void sameTraceAsTheCommandLine();
};

void TestStationTrace::sameTraceAsTheCommandLine_data() {
    QTest::addColumn<QString>("scenario");
    QTest::newRow("loaders") << "loader,count=2";
    QTest::newRow("normal mode, one failing") << "bad-verify,count=3,unit=2";
}

void TestStationTrace::sameTraceAsTheCommandLine() {
    QFETCH(QString, scenario);
    scenario += QStringLiteral(",speed=%1").arg(kSpeed);
    QStringList stationLines;
    {
        TraceFile trace;
        QVERIFY(trace.opened);
        station::StationWindow window(launch::makeBackend(scenario.toStdString()), kSpeed);
        window.show();
        QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == station::LineControl::State::Idle &&
                                     !window.model().log().empty(),
                                 kRunLimitMs);
        devicelink::trace::close();
        stationLines = trace.lines();
    }

    QTemporaryDir dir;
    const QString cliTrace = dir.filePath("cli.log");
    const CliRun run =
        runCli({"update", "--all", "--simulate=" + scenario, "--trace", cliTrace, "--quiet"});
    QVERIFY(run.finished);

    const auto station = byDevice(stationLines);
    const auto cli = byDevice(readLines(cliTrace));
    QVERIFY(station.size() >= 2); // the loaders, and the controllers in normal mode
    QCOMPARE(station.size(), cli.size());
    for (const auto& [device, lines] : station) {
        QVERIFY2(cli.count(device), qPrintable(device));
        const QStringList& other = cli.at(device);
        for (int i = 0; i < std::min(lines.size(), other.size()); ++i)
            QVERIFY2(lines[i] == other[i], qPrintable(QStringLiteral("%1 line %2:\n%3\n%4")
                                                          .arg(device)
                                                          .arg(i)
                                                          .arg(lines[i], other[i])));
        QCOMPARE(lines.size(), other.size());
    }
}

QTEST_MAIN(TestStationTrace)
#include "tst_station_trace.moc"
