// The metrics' text as Prometheus reads it, the counts behind it, and the
// --metrics option of both line programs.
#include "cli/options.h"
#include "launch/metrics_option.h"
#include "launch/window_options.h"
#include "metrics/exposition.h"
#include "metrics/line_metrics.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>

using namespace quelmar;
using update::Outcome;
using update::UnitResult;
using update::UnitStep;

namespace {

// Passes nothing on; counts what it hears, to prove the collector passes
// everything on.
class Heard : public update::GangObserver {
public:
    QStringList calls;
    void unitPlugged(const std::string& port, update::UnitMode, const QString&) override {
        calls << "plugged " + QString::fromStdString(port);
    }
    void unitClaimed(const std::string& port, update::UnitMode, const QString&,
                     const QString&) override {
        calls << "claimed " + QString::fromStdString(port);
    }
    void unitPhase(const std::string& port, update::Phase) override {
        calls << "phase " + QString::fromStdString(port);
    }
    void unitProgress(const std::string& port, double, double) override {
        calls << "progress " + QString::fromStdString(port);
    }
    void unitNotice(const std::string& port, const update::Notice&) override {
        calls << "notice " + QString::fromStdString(port);
    }
    void unitCameBack(const std::string& port, const QString&) override {
        calls << "came back " + QString::fromStdString(port);
    }
    void unitResult(const UnitResult& r) override {
        calls << "result " + QString::fromStdString(r.port);
    }
    void runProblem(const update::RunProblem&) override { calls << "run problem"; }
    void runWaiting() override { calls << "waiting"; }
    void sleepNotHeldOff(const update::SleepRefusal&) override { calls << "sleep"; }
};

UnitResult resultOf(const std::string& port, Outcome outcome, UnitStep step, double seconds) {
    UnitResult r;
    r.port = port;
    r.outcome = outcome;
    r.step = step;
    r.seconds = seconds;
    return r;
}

// Every sample of an exposition: "name{labels}" to its value. Fails the
// test on a line that is neither a comment nor a sample.
std::map<QByteArray, double> samplesOf(const QByteArray& text) {
    std::map<QByteArray, double> samples;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype space = line.lastIndexOf(' ');
        bool ok = false;
        const QByteArray value = line.mid(space + 1);
        const double v =
            value == "+Inf" ? std::numeric_limits<double>::infinity() : value.toDouble(&ok);
        if (!ok && value != "+Inf")
            qWarning("not a sample: %s", line.constData());
        samples[line.left(space)] = v;
    }
    return samples;
}

} // namespace

class TestMetricsExposition : public QObject {
    Q_OBJECT
private slots:
    void labelValues_data();
    void labelValues();
    void helpTexts();
    void values_data();
    void values();
    void familiesAndSamples();
    void countsOfALine();
    void everyCallPassesOn();
    void countersNeverGoBack();
    void addresses_data();
    void addresses();
    void cliOption_data();
    void cliOption();
    void stationOption();
};

void TestMetricsExposition::labelValues_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("quoted");
    QTest::newRow("plain") << "0-1.3" << QByteArray("0-1.3");
    QTest::newRow("backslash") << "a\\b" << QByteArray("a\\\\b");
    QTest::newRow("double quote") << "say \"hi\"" << QByteArray("say \\\"hi\\\"");
    QTest::newRow("line feed") << "two\nlines" << QByteArray("two\\nlines");
    QTest::newRow("all three") << "\\\"\n" << QByteArray("\\\\\\\"\\n");
    QTest::newRow("UTF-8 as it is") << QString::fromUtf8("Gr\u00fc\u00dfe")
                                    << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                  "e");
    QTest::newRow("tab and single quote kept") << "a\t'b'" << QByteArray("a\t'b'");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestMetricsExposition::labelValues() {
    QFETCH(QString, value);
    QFETCH(QByteArray, quoted);
    QCOMPARE(metrics::escapeLabelValue(value), quoted);
}

void TestMetricsExposition::helpTexts() {
    // A double quote needs no escape in HELP; backslash and line feed do.
    QCOMPARE(metrics::escapeHelp("a \"b\" \\ c\nd"), QByteArray("a \"b\" \\\\ c\\nd"));
}

void TestMetricsExposition::values_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("count") << 1234567.0 << QByteArray("1234567");
    QTest::newRow("fraction") << 14.1 << QByteArray("14.1");
    QTest::newRow("bucket bound") << 12.5 << QByteArray("12.5");
    QTest::newRow("epoch seconds") << 1799027884.25 << QByteArray("1799027884.25");
    QTest::newRow("beyond 2^53") << 1e17 << QByteArray("1e+17");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QByteArray("+Inf");
    QTest::newRow("minus infinity")
        << -std::numeric_limits<double>::infinity() << QByteArray("-Inf");
    QTest::newRow("not a number") << std::nan("") << QByteArray("NaN");
}

void TestMetricsExposition::values() {
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(metrics::sampleValue(value), text);
}

void TestMetricsExposition::familiesAndSamples() {
    metrics::Exposition out;
    out.family("x_total", "counter", "What x is.\nTwo lines.");
    out.sample("x_total", {{"port", "0-1"}, {"outcome", "a\"b"}}, 3);
    out.sample("x_total", {}, 0.5);
    QCOMPARE(out.text(), QByteArray("# HELP x_total What x is.\\nTwo lines.\n"
                                    "# TYPE x_total counter\n"
                                    "x_total{port=\"0-1\",outcome=\"a\\\"b\"} 3\n"
                                    "x_total 0.5\n"));
}

void TestMetricsExposition::countsOfALine() {
    Heard heard;
    bool started = true;
    metrics::LineMetrics line(heard, {"quelmar-d115-cli", "1.0.0", "2.07", "26F7"},
                              [&started] { return started; });
    line.unitPlugged("0-1", update::UnitMode::Normal, "3A51:D115");
    line.unitPlugged("0-2", update::UnitMode::Normal, "3A51:D115");
    line.unitPlugged("0-3\"\\", update::UnitMode::Loader, "3A52:D115");
    line.unitResult(resultOf("0-1", Outcome::Ok, UnitStep::AwaitComeback, 14.6));
    // Refused at its claim: counted, but no update's duration.
    line.unitResult(resultOf("0-2", Outcome::NoAccess, UnitStep::Claim, 0));
    line.unitPlugged("0-2", update::UnitMode::Normal, "3A51:D115");
    line.unitResult(resultOf("0-2", Outcome::Failed, UnitStep::Update, 9.0));

    const QByteArray text = line.exposition();
    const std::map<QByteArray, double> samples = samplesOf(text);
    struct Want {
        const char* sample;
        double value;
    };
    const Want wanted[] = {
        {"quelmar_d115_units_total{outcome=\"ok\"}", 1},
        {"quelmar_d115_units_total{outcome=\"failed\"}", 1},
        {"quelmar_d115_units_total{outcome=\"no-access\"}", 1},
        {"quelmar_d115_units_total{outcome=\"up-to-date\"}", 0},
        {"quelmar_d115_units_total{outcome=\"not-back\"}", 0},
        {"quelmar_d115_units_total{outcome=\"keep-block-missing\"}", 0},
        {"quelmar_d115_units_total{outcome=\"busy\"}", 0},
        {"quelmar_d115_port_units_total{port=\"0-1\",outcome=\"ok\"}", 1},
        {"quelmar_d115_port_units_total{port=\"0-2\",outcome=\"no-access\"}", 1},
        {"quelmar_d115_port_units_total{port=\"0-2\",outcome=\"failed\"}", 1},
        // Seen, no result yet: its series start from 0.
        {"quelmar_d115_port_units_total{port=\"0-3\\\"\\\\\",outcome=\"ok\"}", 0},
        {"quelmar_d115_update_duration_seconds_bucket{le=\"7.5\"}", 0},
        {"quelmar_d115_update_duration_seconds_bucket{le=\"10\"}", 1},
        {"quelmar_d115_update_duration_seconds_bucket{le=\"12.5\"}", 1},
        {"quelmar_d115_update_duration_seconds_bucket{le=\"15\"}", 2},
        {"quelmar_d115_update_duration_seconds_bucket{le=\"60\"}", 2},
        {"quelmar_d115_update_duration_seconds_bucket{le=\"+Inf\"}", 2},
        {"quelmar_d115_update_duration_seconds_sum", 23.6},
        {"quelmar_d115_update_duration_seconds_count", 2},
        {"quelmar_d115_units_running", 1},
        {"quelmar_d115_ports_seen", 3},
        {"quelmar_d115_line_started", 1},
        {"quelmar_d115_build_info{program=\"quelmar-d115-cli\",version=\"1.0.0\","
         "image_version=\"2.07\",image_checksum=\"26F7\"}",
         1},
    };
    for (const Want& want : wanted) {
        const auto it = samples.find(want.sample);
        QVERIFY2(it != samples.end(), want.sample);
        QCOMPARE(it->second, want.value);
    }
    QCOMPARE(samples.size(), std::size_t(7 + 3 * 7 + 15 + 5));
    QVERIFY(samples.at("process_start_time_seconds") > 1.6e9);
    QVERIFY(samples.at("process_start_time_seconds") <=
            static_cast<double>(QDateTime::currentSecsSinceEpoch()) + 1);
    for (const char* family :
         {"units_total counter", "port_units_total counter", "update_duration_seconds histogram",
          "units_running gauge", "ports_seen gauge", "line_started gauge", "build_info gauge"}) {
        const QByteArray type = QByteArray("# TYPE quelmar_d115_") + family + '\n';
        QVERIFY2(text.contains(type), type.constData());
        const QByteArray help =
            QByteArray("# HELP quelmar_d115_") + QByteArray(family).split(' ').first() + ' ';
        QVERIFY2(text.contains(help), help.constData());
    }
    QVERIFY(text.contains("# TYPE process_start_time_seconds gauge\n"));
    started = false;
    QCOMPARE(samplesOf(line.exposition()).at("quelmar_d115_line_started"), 0.0);
}

void TestMetricsExposition::everyCallPassesOn() {
    Heard heard;
    metrics::LineMetrics line(heard, {}, {});
    line.unitPlugged("0-1", update::UnitMode::Normal, "id");
    line.unitClaimed("0-1", update::UnitMode::Normal, "id", "2.05");
    line.unitPhase("0-1", update::Phase::Erase);
    line.unitProgress("0-1", 0.5, 7);
    line.unitNotice("0-1", {});
    line.unitCameBack("0-1", "2.07");
    line.unitResult(resultOf("0-1", Outcome::Ok, UnitStep::AwaitComeback, 15));
    line.runProblem({});
    line.runWaiting();
    line.sleepNotHeldOff({});
    QCOMPARE(heard.calls,
             QStringList({"plugged 0-1", "claimed 0-1", "phase 0-1", "progress 0-1", "notice 0-1",
                          "came back 0-1", "result 0-1", "run problem", "waiting", "sleep"}));
}

void TestMetricsExposition::countersNeverGoBack() {
    Heard heard;
    metrics::LineMetrics line(heard, {}, {});
    QRandomGenerator random(7);
    std::map<QByteArray, double> last;
    for (int i = 0; i < 400; ++i) {
        const std::string port = "0-" + std::to_string(random.bounded(1, 17));
        line.unitPlugged(port, update::UnitMode::Normal, "id");
        const auto outcome = metrics::kOutcomes[random.bounded(int(metrics::kOutcomes.size()))];
        const auto step = random.bounded(2) ? UnitStep::Update : UnitStep::Claim;
        line.unitResult(resultOf(port, outcome, step, random.bounded(40.0)));
        const std::map<QByteArray, double> now = samplesOf(line.exposition());
        for (const auto& [sample, value] : last) {
            const bool counter = sample.contains("_total") || sample.contains("_bucket") ||
                                 sample.contains("_count") || sample.contains("_sum");
            if (!counter)
                continue;
            const auto it = now.find(sample);
            QVERIFY2(it != now.end(), sample.constData());
            QVERIFY2(it->second >= value, sample.constData());
        }
        last = now;
    }
    std::uint64_t units = 0;
    for (const Outcome outcome : metrics::kOutcomes)
        units += line.units(outcome);
    QCOMPARE(units, std::uint64_t(400));
    QCOMPARE(line.running(), 0);
}

void TestMetricsExposition::addresses_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("served"); // empty: refused
    QTest::newRow("port alone: loopback") << "9100"
                                          << "127.0.0.1:9100";
    QTest::newRow("lowest port") << "1"
                                 << "127.0.0.1:1";
    QTest::newRow("highest port") << "65535"
                                  << "127.0.0.1:65535";
    QTest::newRow("every IPv4 address") << "0.0.0.0:9100"
                                        << "0.0.0.0:9100";
    QTest::newRow("an address of its own") << "10.0.0.7:9100"
                                           << "10.0.0.7:9100";
    QTest::newRow("IPv6 loopback") << "[::1]:9100"
                                   << "[::1]:9100";
    QTest::newRow("every IPv6 address") << "[::]:9100"
                                        << "[::]:9100";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("port 0") << "0"
                            << "";
    QTest::newRow("port too high") << "65536"
                                   << "";
    QTest::newRow("port far too high") << "4294967297"
                                       << "";
    QTest::newRow("sign") << "+9100"
                          << "";
    QTest::newRow("negative") << "-1"
                              << "";
    QTest::newRow("hex") << "0x2384"
                         << "";
    QTest::newRow("space") << " 9100"
                           << "";
    QTest::newRow("trailing word") << "9100x"
                                   << "";
    QTest::newRow("host name") << "localhost:9100"
                               << "";
    QTest::newRow("address without port") << "127.0.0.1:"
                                          << "";
    QTest::newRow("address alone") << "127.0.0.1"
                                   << "";
    QTest::newRow("short IPv4") << "1.2.3:9100"
                                << "";
    QTest::newRow("IPv6 without brackets") << "::1:9100"
                                           << "";
    QTest::newRow("IPv6 without port") << "[::1]"
                                       << "";
    QTest::newRow("IPv4 in brackets") << "[127.0.0.1]:9100"
                                      << "";
    QTest::newRow("URL") << "http://127.0.0.1:9100"
                         << "";
}

void TestMetricsExposition::addresses() {
    QFETCH(QString, value);
    QFETCH(QString, served);
    launch::MetricsAddress address;
    QString error;
    const bool ok = launch::parseMetricsAddress(value, address, error);
    if (served.isEmpty()) {
        QVERIFY(!ok);
        // One sentence, naming what was given and what is taken.
        QVERIFY2(error.contains(QStringLiteral("'%1'").arg(value)), qPrintable(error));
        QVERIFY(error.startsWith("--metrics takes [ADDRESS:]PORT"));
        QVERIFY(!error.endsWith('.'));
    } else {
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(address.text(), served);
    }
}

void TestMetricsExposition::cliOption_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("served"); // empty: no metrics
    QTest::addColumn<QString>("error");  // the start of the refusal; empty: accepted
    QTest::newRow("loop") << QStringList{"update", "--loop", "--metrics", "9100"}
                          << "127.0.0.1:9100"
                          << "";
    QTest::newRow("loop, all, address")
        << QStringList{"update", "--loop", "--all", "--metrics=0.0.0.0:9100"} << "0.0.0.0:9100"
        << "";
    QTest::newRow("none") << QStringList{"update", "--loop"} << ""
                          << "";
    QTest::newRow("without the loop") << QStringList{"update", "--metrics", "9100"} << ""
                                      << "--metrics needs --loop";
    QTest::newRow("malformed") << QStringList{"update", "--loop", "--metrics", "nine"} << ""
                               << "--metrics takes [ADDRESS:]PORT";
    QTest::newRow("twice") << QStringList{"update", "--loop", "--metrics", "1", "--metrics", "2"}
                           << ""
                           << "--metrics is given more than once";
    QTest::newRow("not a command's") << QStringList{"list", "--metrics", "9100"} << ""
                                     << "Unknown option 'metrics'";
    QTest::newRow("no value") << QStringList{"update", "--loop", "--metrics"} << ""
                              << "Missing value after '--metrics'";
}

void TestMetricsExposition::cliOption() {
    QFETCH(QStringList, args);
    QFETCH(QString, served);
    QFETCH(QString, error);
    const cli::Options options = cli::parseOptions(QStringList{"quelmar-d115-cli"} + args);
    if (!error.isEmpty()) {
        QVERIFY2(options.error.startsWith(error), qPrintable(options.error));
        QVERIFY(options.error.endsWith('.'));
        return;
    }
    QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
    QCOMPARE(options.metrics.has_value(), !served.isEmpty());
    if (options.metrics)
        QCOMPARE(options.metrics->text(), served);
}

void TestMetricsExposition::stationOption() {
    const QStringList args{"quelmar-d115-station", "--metrics", "[::1]:9200"};
    const launch::WindowOptions station = launch::parseWindowOptions(args, "", true, true);
    QVERIFY2(station.error.isEmpty(), qPrintable(station.error));
    QCOMPARE(station.metrics->text(), QString("[::1]:9200"));
    const launch::WindowOptions refused =
        launch::parseWindowOptions({"quelmar-d115-station", "--metrics", "9200:"}, "", true, true);
    QVERIFY(refused.error.startsWith("--metrics takes [ADDRESS:]PORT"));
    // The updater's window serves none.
    const launch::WindowOptions window = launch::parseWindowOptions(args, "", false, false);
    QVERIFY(window.error.contains("metrics"));
    QVERIFY(!window.metrics);
}

QTEST_GUILESS_MAIN(TestMetricsExposition)
#include "tst_metrics_exposition.moc"
