// The update's RESULT lines, as scripts that parse the trace read them.
#include "support/trace_file.h"
#include "update/trace_record.h"

#include <QTest>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::testing;

Q_DECLARE_METATYPE(quelmar::update::Phase)

class TraceRecordTest : public QObject {
    Q_OBJECT
private slots:
    void resultLines_data();
    void resultLines();
};

void TraceRecordTest::resultLines_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<int>("block");
    QTest::addColumn<qint64>("address"); // 0: none
    QTest::addColumn<QString>("keptAs"); // where a journal entry was set aside
    QTest::addColumn<bool>("missing");   // the keep block read erased, none restored
    QTest::addColumn<QString>("line");

    QTest::newRow("ok") << true << Phase::Verify << -1 << qint64(0) << "" << false
                        << "RESULT 3A52:B115 ok";
    QTest::newRow("keep block missing") << true << Phase::Verify << -1 << qint64(0) << "" << true
                                        << "RESULT 3A52:B115 keep-block-missing";
    QTest::newRow("verify of a block") << false << Phase::Verify << 117 << qint64(0x2345) << ""
                                       << false << "RESULT 3A52:B115 fail verify 117 0x2345";
    QTest::newRow("no block") << false << Phase::Erase << -1 << qint64(0x0800) << "" << false
                              << "RESULT 3A52:B115 fail erase - 0x0800";
    QTest::newRow("neither block nor address") << false << Phase::Echo << -1 << qint64(0) << ""
                                               << false << "RESULT 3A52:B115 fail echo - -";
    QTest::newRow("phase of two words is one field")
        << false << Phase::KeepBlock << 208 << qint64(0x3A00) << "" << false
        << "RESULT 3A52:B115 fail keep-block 208 0x3A00";
    QTest::newRow("ok, entry set aside")
        << true << Phase::Verify << -1 << qint64(0) << "/s/aside-keep-block-1-2-17" << false
        << "RESULT 3A52:B115 ok kept \"/s/aside-keep-block-1-2-17\"";
    QTest::newRow("failed, entry set aside; its path quoted as a string")
        << false << Phase::KeepBlock << 208 << qint64(0x3A00)
        << "/my \"state\"\n/aside-keep-block-1-2-17" << false
        << "RESULT 3A52:B115 fail keep-block 208 0x3A00 kept "
           "\"/my \\\"state\\\"\\x0A/aside-keep-block-1-2-17\"";
}

void TraceRecordTest::resultLines() {
    QFETCH(bool, ok);
    QFETCH(Phase, phase);
    QFETCH(int, block);
    QFETCH(qint64, address);
    QFETCH(QString, keptAs);
    QFETCH(bool, missing);
    QFETCH(QString, line);
    TraceFile file;
    QVERIFY(file.opened);
    const PhaseResult result = ok ? PhaseResult::done(phase)
                                  : PhaseResult::failed(phase, Problem::Mismatch, block,
                                                        static_cast<std::uint32_t>(address));

    traceEnd({{}, 0x3A52, 0xB115, {}, {}}, result, keptAs, missing);
    devicelink::trace::close();

    const QStringList lines = file.lines();
    // A failure's FAIL line comes first.
    QCOMPARE(lines.size(), ok ? 1 : 2);
    QVERIFY2(lines.last().endsWith(" " + line), qPrintable(lines.last()));
}

QTEST_GUILESS_MAIN(TraceRecordTest)
#include "tst_trace_record.moc"
