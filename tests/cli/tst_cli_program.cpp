// quelmar-d115-cli as a script and a person use it: the exit code of every
// outcome with its stderr sentence and result line, the JSON stream, the
// terminal line against plain lines, Ctrl-C in each phase, --wait, --port
// and --loop. Simulated controllers at speed 10 unless the pacing matters.
#include "cli_run.h"
#include "cli_signal.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quelmar::testing;

namespace {

// The result line: time, port, old version, new version, result, seconds.
QRegularExpression resultLine(const QString& port, const QString& from, const QString& to,
                              const QString& word) {
    // QRegularExpression::escape() makes "2.05" match with a literal dot only, while `word` goes
    // in as it is. With the multiline option ^ and $ hold at each line break, so the result line
    // is found among the other lines of the output, yet must fill its own line: text after the
    // seconds makes the match fail.
    return QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d %1 %2 -> "
                                             "%3 %4 \\d+\\.\\d s$")
                                  .arg(QRegularExpression::escape(port),
                                       QRegularExpression::escape(from),
                                       QRegularExpression::escape(to), word),
                              QRegularExpression::MultilineOption);
}

// Waits until `process` has printed a line matching `pattern`; all output
// read so far is kept in `seen`.
bool waitForOutput(QProcess& process, QString& seen, const QRegularExpression& pattern,
                   int limitMs = 120000) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limitMs) {
        // Reading takes the output out of the process, so what finishCli() collects later lacks
        // it; callers that look at the whole output put `seen` in front again. The pattern is
        // tried on all of `seen`, so it may span several lines or reads.
        seen += QString::fromUtf8(process.readAllStandardOutput());
        if (pattern.match(seen).hasMatch())
            return true;
        // Looked at only after the output was read and matched, so a program that prints the line
        // and then ends still counts as a success.
        if (process.state() != QProcess::Running)
            return false;
        // Waits in slices of 200 ms, so that the time limit is looked at even when nothing is
        // printed. The return value doesn't matter: the next round reads whatever came and checks
        // the state.
        process.waitForReadyRead(200);
    }
    return false;
}

// Runs the program on a pseudo-terminal and returns all it wrote there.
QByteArray runOnTerminal(const QStringList& args, int& exitCode) {
    int master = -1;
    // forkpty() gives the child the terminal as its standard input, output and error, so the
    // program sees a terminal where a QProcess run gives it pipes. What it writes to stdout and
    // stderr arrives mixed on `master`.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    // The child does no more than set its environment and arguments and then become the program.
    // If execv() comes back it failed, and _exit() ends the child with 127 without running the
    // exit handlers it inherited from the test.
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::setenv("TERM", "xterm", 1);
        // Owns the argument bytes. `argv` holds bare pointers into them, so they are taken after
        // the last push_back and `storage` has to live until execv().
        std::vector<QByteArray> storage;
        storage.push_back(QByteArrayLiteral(QUELMAR_CLI_BINARY));
        for (const QString& a : args)
            storage.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (auto& s : storage)
            argv.push_back(s.data());
        // execv() finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Everything is read before waitpid(). The other way round, a child that fills the terminal's
    // buffer would block in its write while the test blocks waiting for it to end.
    QByteArray output;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break; // EIO once the child has closed the terminal
        output.append(buffer, n);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    // A child ended by a signal has no exit code; -1 is outside the range 0 to 255 and so equals
    // none a program can return.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named with _data first, to supply the
// rows for the test of that name. The class has no fields: each test starts its own processes and
// makes its own temporary directories, so none relies on one that ran before.
class TestCliProgram : public QObject {
    Q_OBJECT
private slots:
    void exitCodes_data();
    void exitCodes();
    void helpAndVersion();
    void jsonStream();
    void journalEntrySetAsideIsInTheResult_data();
    void journalEntrySetAsideIsInTheResult();
    void terminalLineAndPlainLines();
    void interruptFinishesTheRunningUpdate_data();
    void interruptFinishesTheRunningUpdate();
    void secondInterruptEndsAtOnce();
    void interruptBetweenUpdatesEndsAtOnce();
    void waitsForALatePlug();
    void portPicksOneOfTwo();
    void loopUpdatesControllersOneAfterAnother();
    void dumpWritesTheProgrammedRange();
    void interruptedDumpWritesNothing();
};

// One row per outcome. `stderrPart` is a piece of the expected sentence, and `newVersion` is
// looked at only when `resultWord` is not empty. Rows that end before an update begins, such as
// wrong usage or no controller, leave both empty.
void TestCliProgram::exitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrPart");
    QTest::addColumn<QString>("resultWord"); // empty: no result line
    QTest::addColumn<QString>("newVersion");

    // Builds the arguments of a row: update("absent", {"--wait", "1"}) gives update
    // --simulate=absent --wait 1.
    const auto update = [](const QString& scenario, QStringList more = {}) {
        return QStringList{"update", "--simulate=" + scenario} + more;
    };
    QTest::newRow("normal") << update("normal,speed=10") << 0 << ""
                            << "ok"
                            << "2.07";
    QTest::newRow("loader at start") << update("loader,speed=10") << 0 << ""
                                     << "ok"
                                     << "2.07";
    QTest::newRow("no echo is no failure") << update("no-echo,speed=10") << 0 << ""
                                           << "ok"
                                           << "2.07";
    // Block and address fit together as 64-byte blocks counted from 0x0600: block 117 starts at
    // 0x0600 + 117 * 64 = 0x2340, so 0x2345 is its sixth byte. In the same way block 208 of the
    // "silent loader" row starts at 0x3A00.
    QTest::newRow("bad verify") << update("bad-verify,speed=10") << 1
                                << "failed in the verify of block 117 at 0x2345: a byte read "
                                   "back differs from the image"
                                << "failed"
                                << "-";
    // The expected text stops before the block number, so the row holds wherever in the write the
    // plug is pulled.
    QTest::newRow("unplug mid-write")
        << update("unplug-write,speed=10") << 1 << "failed in the data of block "
        << "failed"
        << "-";
    QTest::newRow("silent loader") << update("silent,speed=10") << 1
                                   << "failed in the keep block of block 208 at 0x3A00: the "
                                      "loader stopped answering"
                                   << "failed"
                                   << "-";
    QTest::newRow("never restarts")
        << update("stuck,speed=10") << 1 << "did not restart into its loader"
        << "failed"
        << "-";
    QTest::newRow("usage") << QStringList{"update", "--bogus"} << 2 << "Unknown option 'bogus'"
                           << ""
                           << "";
    QTest::newRow("unknown scenario") << update("nonsense") << 2 << "Unknown scenario"
                                      << ""
                                      << "";
    // Having to choose a port counts as wrong usage, exit code 2, and the sentence names the ports
    // to choose from. portPicksOneOfTwo() runs the same pair with a port given.
    QTest::newRow("two present, none picked")
        << update("normal,count=2,speed=10") << 2 << "2 controllers are present (ports 0-1, 0-2)"
        << ""
        << "";
    QTest::newRow("none present") << update("absent") << 3 << "No controller found"
                                  << ""
                                  << "";
    // Same exit code as without --wait; only the sentence tells that the time ran out.
    QTest::newRow("none within --wait")
        << update("absent", {"--wait", "1"}) << 3 << "No controller was plugged in within 1 s"
        << ""
        << "";
    // The update has run but its outcome can't be confirmed, so there is a result line with its
    // own word and "-" for the new version.
    QTest::newRow("does not come back")
        << update("no-return,speed=10") << 4 << "did not come back in normal mode"
        << "not-back"
        << "-";
    QTest::newRow("cannot be opened")
        << update("no-access,speed=10") << 5 << "likely the udev rules"
        << "no-access"
        << "-";
}

void TestCliProgram::exitCodes() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrPart);
    QFETCH(QString, resultWord);
    QFETCH(QString, newVersion);
    const CliRun run = runCli(args);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    // For rows with an empty `stderrPart` this holds for any text, as every string contains the
    // empty one. The check below, that stderr stays empty on exit code 0, is what covers those
    // rows.
    QVERIFY2(run.err.contains(stderrPart), qPrintable(run.err));
    if (exitCode != 0)
        QCOMPARE(lines(run.err).size() >= 1, true);
    else
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    if (resultWord.isEmpty()) {
        // The arrow between the two versions stands for the result line here: without it in the
        // output there was no such line.
        QVERIFY2(!run.out.contains(" -> "), qPrintable(run.out));
        return;
    }
    // What it ran before: unknown when it could not even be opened.
    const QString from = resultWord == "no-access"            ? "-"
                         : args.join(' ').contains("=loader") ? "loader"
                                                              : "2.05";
    // The row "loader at start" expects "0-1 loader -> 2.07 ok" after the time, and "cannot be
    // opened" expects "0-1 - -> - no-access". All rows with a result line use the first simulated
    // port, 0-1.
    QVERIFY2(resultLine("0-1", from, newVersion, resultWord).match(run.out).hasMatch(),
             qPrintable(run.out));
}

void TestCliProgram::helpAndVersion() {
    const CliRun overview = runCli({"--help"});
    QCOMPARE(overview.exitCode, 0);
    // Only key words are looked for, so the help text can be reworded freely as long as the
    // commands, the options and the line for exit code 130 stay.
    for (const char* part : {"list", "info", "update", "dump", "130  interrupted"})
        QVERIFY2(overview.out.contains(part), qPrintable(overview.out));
    const CliRun update = runCli({"update", "--help"});
    QCOMPARE(update.exitCode, 0);
    for (const char* part : {"--all", "--loop", "--port", "--wait [SECONDS]", "--force", "--json",
                             "--quiet", "--simulate[=SCENARIO]", "Exit codes"})
        QVERIFY2(update.out.contains(part), qPrintable(update.out));
    const CliRun version = runCli({"--version"});
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.out.startsWith("quelmar-d115-cli "));
    // Runs without --simulate and still has to end with 0. The version it prints is the one the
    // simulated updates arrive at.
    const CliRun info = runCli({"info"});
    QCOMPARE(info.exitCode, 0);
    QVERIFY2(info.out.contains("version    2.07"), qPrintable(info.out));
    QVERIFY2(info.out.contains("16384 bytes"), qPrintable(info.out));
}

// Every line is a JSON object; the events of one update come in their order
// and the result names everything a line controller needs.
void TestCliProgram::jsonStream() {
    const CliRun run = runCli({"update", "--simulate=normal,speed=10", "--json"});
    QCOMPARE(run.exitCode, 0);
    QString bad;
    const auto events = jsonEvents(run.out, &bad);
    // An empty list fails here with `bad` in the message, before events.back() below could be
    // called on it.
    QVERIFY2(!events.empty(), qPrintable("not JSON: " + bad));

    QStringList names;
    for (const QJsonObject& e : events) {
        QVERIFY(e.contains("time"));
        // The names are gathered in a form that doesn't depend on timing, so that the whole
        // sequence can be compared at once.
        const QString name = e["event"].toString();
        // Whether sleep can be held off depends on the machine's system bus.
        if (name == "notice" && e["text"].toString().startsWith("sleep is not held off: "))
            continue;
        // The tally is the one event not tied to a port.
        if (name != "tally")
            QCOMPARE(e["port"].toString(), QString("0-1"));
        // A phase takes its own name along, and a run of progress events shrinks to one entry:
        // however many come during the write, the list holds "phase:write", "progress". A skipped
        // notice between two of them doesn't split the run.
        if (name == "phase")
            names << "phase:" + e["phase"].toString();
        else if (name != "progress" || names.isEmpty() || names.last() != "progress")
            names << name;
    }
    // The verify's last block brings the whole; RESET adds no progress of its own.
    const QStringList expected{"plugged",          "claimed",       "phase:restart", "claimed",
                               "phase:keep block", "progress",      "phase:erase",   "progress",
                               "phase:write",      "progress",      "phase:verify",  "progress",
                               "phase:reset",      "phase:restart", "came-back",     "result"};
    // The controller is claimed twice, since the first restart brings it back as a loader. A
    // second restart follows the reset and ends with "came-back".
    QCOMPARE(names, expected);

    // The list compared above ends with "result", so the last event is the right one.
    const QJsonObject result = events.back();
    QCOMPARE(result["result"].toString(), QString("ok"));
    QCOMPARE(result["old_version"].toString(), QString("2.05"));
    QCOMPARE(result["new_version"].toString(), QString("2.07"));
    QVERIFY(result["seconds"].toDouble() > 0);

    // Starts below 0 so that a first event of 0% passes. Each percentage must be greater than the
    // one before, across the phases too: one that repeats or starts again from 0 at a new phase
    // fails.
    int lastPercent = -1;
    for (const QJsonObject& e : events) {
        if (e["event"].toString() != "progress")
            continue;
        QVERIFY(e["percent"].toInt() > lastPercent);
        lastPercent = e["percent"].toInt();
        QVERIFY(e.contains("seconds_left"));
    }
    QCOMPARE(lastPercent, 100);

    // A failure carries phase, block and address.
    const CliRun failed = runCli({"update", "--simulate=bad-verify,speed=10", "--json"});
    QCOMPARE(failed.exitCode, 1);
    const auto failedEvents = jsonEvents(failed.out);
    QVERIFY(!failedEvents.empty());
    const auto r = std::find_if(failedEvents.begin(), failedEvents.end(), [](const QJsonObject& e) {
        return e["event"].toString() == "result";
    });
    QVERIFY(r != failedEvents.end());
    QCOMPARE((*r)["result"].toString(), QString("failed"));
    QCOMPARE((*r)["phase"].toString(), QString("verify"));
    // toInt() gives 0 for a JSON string, so this also demands that the block is a number. The
    // address is the opposite: toString() gives nothing for a number, so it has to be text in
    // hexadecimal.
    QCOMPARE((*r)["block"].toInt(), 117);
    QCOMPARE((*r)["address"].toString(), QString("0x2345"));
    QCOMPARE((*r)["reason"].toString(), QString("byte differs"));
}

void TestCliProgram::journalEntrySetAsideIsInTheResult_data() {
    // The ids go into the entry's "loader" line. 3A52:B115 is what the simulated loader reports,
    // as the expected RESULT line shows, so those rows differ from the controller in the saved
    // bytes, while 1234:5678 differs in the loader itself.
    QTest::addColumn<QString>("loaderIds"); // of the entry; empty: no entry
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("setAside");

    // The simulated controller's keep block starts "QD115-SN-", never 0x11s.
    QTest::newRow("entry differs from the keep block, json") << "3A52:B115" << true << true;
    QTest::newRow("entry differs from the keep block, plain") << "3A52:B115" << false << true;
    QTest::newRow("entry from another loader, json") << "1234:5678" << true << true;
    QTest::newRow("no entry, json") << "" << true << false;
    QTest::newRow("no entry, plain") << "" << false << false;
}

// An entry the update had to set aside is named in the result, in JSON, in
// the plain result line and in the trace's RESULT line; a run that set
// nothing aside shows none of it.
void TestCliProgram::journalEntrySetAsideIsInTheResult() {
    QFETCH(QString, loaderIds);
    QFETCH(bool, json);
    QFETCH(bool, setAside);
    QTemporaryDir state;
    QVERIFY(state.isValid());
    const QString journalDir = state.path() + "/quelmar-d115";
    // Made even for the rows without an entry, so each run starts with the directory in place.
    QVERIFY(QDir().mkpath(journalDir));
    // Kept after writing, to compare with the file that was set aside.
    QByteArray entry;
    if (!loaderIds.isEmpty()) {
        // The entry as it stands on disk: a heading, the port, the loader ids, the time of saving
        // in seconds since the epoch, and 64 bytes in hexadecimal. The current time keeps the
        // entry's age out of the test.
        entry = "quelmar-d115 keep block 1\nport 0-1\nloader " + loaderIds.toLatin1() + "\nsaved " +
                QByteArray::number(QDateTime::currentSecsSinceEpoch()) + "\nbytes" +
                QByteArray(" 11").repeated(64) + "\n";
        // The file name carries the port of the simulated controller. `file` goes out of scope at
        // the end of this block, which closes it and so brings the bytes to disk before the
        // program runs.
        QFile file(journalDir + "/keep-block-0-1");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(entry), entry.size());
    }
    const QString tracePath = state.path() + "/trace.txt";
    QStringList args{"update", "--simulate=normal,speed=10", "--trace", tracePath};
    if (json)
        args << "--json";
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    // Points the program at the temporary directory, where it uses the subdirectory quelmar-d115.
    // The variable belongs to the whole test process, so the old value goes back right after the
    // run, before a failing check can return from here.
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    const CliRun run = runCli(args);
    qputenv("XDG_STATE_HOME", previous);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);

    const QStringList aside = QDir(journalDir).entryList({"aside-*"}, QDir::Files);
    // Also guards aside.front() below: with a wrong count the test returns here.
    QCOMPARE(aside.size(), setAside ? 1 : 0);
    const QString keptAs = setAside ? journalDir + "/" + aside.front() : QString();
    if (setAside) {
        QVERIFY2(aside.front().startsWith("aside-keep-block-0-1-"), qPrintable(aside.front()));
        QFile kept(keptAs);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Set aside means kept byte for byte under another name, so that a person can still use
        // the saved block.
        QCOMPARE(kept.readAll(), entry);
    }

    if (json) {
        const auto events = jsonEvents(run.out);
        QVERIFY(!events.empty());
        const QJsonObject result = events.back();
        QCOMPARE(result["event"].toString(), QString("result"));
        QCOMPARE(result["result"].toString(), QString("ok"));
        // With nothing set aside the key must be missing, not just empty. The next line then holds
        // as well, because a missing key reads as an empty string and `keptAs` is empty.
        QCOMPARE(result.contains("journal_kept_as"), setAside);
        QCOMPARE(result["journal_kept_as"].toString(), keptAs);
    } else {
        // resultLine() can't be used here, as its pattern ends after the seconds. An empty tail
        // makes this one end there too, so a stray note about the journal fails the rows without
        // an entry. The tail is escaped for its brackets and the characters of the path.
        const QString tail = setAside ? " (journal entry kept as " + keptAs + ")" : QString();
        const QRegularExpression line("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d 0-1 "
                                      "2\\.05 -> 2\\.07 ok \\d+\\.\\d s" +
                                          QRegularExpression::escape(tail) + "$",
                                      QRegularExpression::MultilineOption);
        QVERIFY2(line.match(run.out).hasMatch(), qPrintable(run.out));
    }

    // All RESULT lines are gathered and compared as a list, so a second one fails the test as much
    // as a missing one.
    QStringList results;
    for (const QString& l : readLines(tracePath)) {
        if (l.contains(" RESULT "))
            results << withoutTime(l);
    }
    const QString expected =
        setAside ? "RESULT 3A52:B115 ok kept \"" + keptAs + "\"" : "RESULT 3A52:B115 ok";
    QCOMPARE(results, QStringList{expected});
}

// On a terminal one line is redrawn in place; into a pipe come plain lines
// at each phase and every 10%; --quiet gives the result line alone.
void TestCliProgram::terminalLineAndPlainLines() {
    int exitCode = -1;
    const QByteArray terminal = runOnTerminal({"update", "--simulate=normal,speed=10"}, exitCode);
    QCOMPARE(exitCode, 0);
    // Cursor up one line, back to its start, erase it: the sequence that lets the next text take
    // the place of the line before.
    QVERIFY2(terminal.contains("\033[1A\r\033[2K"), terminal.constData());
    // Asks for at least one # and one dot in the bar, so a line from the middle of the write has
    // to be there, not just an empty or a full bar.
    QVERIFY2(QRegularExpression("0-1 +write +\\[#+\\.+\\] +\\d+%  \\d+ s left")
                 .match(QString::fromUtf8(terminal))
                 .hasMatch(),
             terminal.constData());
    // The plain steps must not be mixed into the redrawn line.
    QVERIFY(!terminal.contains("0-1: write 10%"));
    QVERIFY(terminal.contains(" 2.05 -> 2.07 ok "));

    const CliRun plain = runCli({"update", "--simulate=normal,speed=10"});
    QCOMPARE(plain.exitCode, 0);
    QVERIFY(!plain.out.contains('\033'));
    for (const char* line : {"0-1: keep block", "0-1: erase", "0-1: write", "0-1: verify",
                             "0-1: reset", "0-1: restart"})
        QVERIFY2(lines(plain.out).contains(line), qPrintable(plain.out));
    // Counts the tens that have a line, not the lines: 10% counts once even if two lines show it.
    // The optional second word in the pattern lets "keep block" pass as a phase.
    int steps = 0;
    for (int percent = 10; percent <= 100; percent += 10) {
        if (QRegularExpression(QStringLiteral("^0-1: \\w+( \\w+)? %1%, \\d+ s left$").arg(percent),
                               QRegularExpression::MultilineOption)
                .match(plain.out)
                .hasMatch())
            ++steps;
    }
    QCOMPARE(steps, 10);

    const CliRun quiet = runCli({"update", "--simulate=normal,speed=10", "--quiet"});
    QCOMPARE(quiet.exitCode, 0);
    QCOMPARE(lines(quiet.out).size(), 1);
    QVERIFY(resultLine("0-1", "2.05", "2.07", "ok").match(quiet.out).hasMatch());
}

void TestCliProgram::interruptFinishesTheRunningUpdate_data() {
    QTest::addColumn<QString>("phase");
    // One update restarts twice, first into the loader and, after the reset, into normal mode. The
    // name of the phase alone can't tell these apart, so the test waits for the first or the
    // second event.
    QTest::addColumn<int>("occurrence"); // of that phase event
    QTest::newRow("restart into the loader") << "restart" << 1;
    QTest::newRow("erase") << "erase" << 1;
    QTest::newRow("write") << "write" << 1;
    QTest::newRow("verify") << "verify" << 1;
    QTest::newRow("restart into normal mode") << "restart" << 2;
}

// Ctrl-C in any phase lets the update run to its end, then exits 130.
void TestCliProgram::interruptFinishesTheRunningUpdate() {
    QFETCH(QString, phase);
    QFETCH(int, occurrence);
    QProcess process;
    // Speed 2 in place of 10 leaves more of the update still to run when the signal arrives.
    startCli(process, {"update", "--simulate=normal,speed=2", "--json"});
    QVERIFY(process.waitForStarted(30000));
    QString seen;
    const QString event = QStringLiteral("\"phase\":\"%1\"").arg(phase);
    // For occurrence 2 the pattern becomes the event, anything, and the event again. [\s\S] is
    // used because a dot doesn't match a line break and each event has its own line.
    QString pattern = QRegularExpression::escape(event);
    for (int i = 1; i < occurrence; ++i)
        pattern += "[\\s\\S]*" + QRegularExpression::escape(event);
    QVERIFY2(waitForOutput(process, seen, QRegularExpression(pattern)), qPrintable(seen));
    QVERIFY(signalCli(process, SIGINT));
    CliRun run = finishCli(process);
    // waitForOutput() has already taken the first part; with it in front again the JSON stream is
    // complete and in order.
    run.out.prepend(seen);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 130);
    QVERIFY2(run.err.contains("the running update goes on to its end"), qPrintable(run.err));
    const auto events = jsonEvents(run.out);
    QVERIFY(!events.empty());
    const auto result = std::find_if(events.begin(), events.end(), [](const QJsonObject& e) {
        return e["event"].toString() == "result";
    });
    QVERIFY2(result != events.end(), qPrintable(run.out));
    // Exit code 130 tells of the interrupt, not of a failure: the update itself still has to end
    // with "ok" and the new version.
    QCOMPARE((*result)["result"].toString(), QString("ok"));
    QCOMPARE((*result)["new_version"].toString(), QString("2.07"));
}

void TestCliProgram::secondInterruptEndsAtOnce() {
    QProcess process;
    startCli(process, {"update", "--simulate=normal,speed=2", "--json"});
    QVERIFY(process.waitForStarted(30000));
    QString seen;
    // By the write phase the controller is in its loader, which is the state the sentence expected
    // below speaks of.
    QVERIFY(waitForOutput(process, seen, QRegularExpression("\"phase\":\"write\"")));
    QVERIFY(signalCli(process, SIGINT));
    // A signal that is still pending when the same one comes again is delivered once. The pause
    // gives the program time to take the first, so that the next counts as a second.
    QTest::qWait(200);
    QVERIFY(signalCli(process, SIGINT));
    CliRun run = finishCli(process);
    run.out.prepend(seen);
    QCOMPARE(run.exitCode, 130);
    QVERIFY2(run.err.contains("stays in its loader and will be updated when the tool runs again"),
             qPrintable(run.err));
    // An update broken off has no outcome, so no result may be reported for it.
    QVERIFY(!run.out.contains("\"event\":\"result\""));
}

void TestCliProgram::interruptBetweenUpdatesEndsAtOnce() {
    QProcess process;
    startCli(process, {"update", "--simulate=absent", "--wait"});
    QVERIFY(process.waitForStarted(30000));
    QString seen;
    // The signal goes out only after this line, when the program is known to be waiting and no
    // update is running.
    QVERIFY(waitForOutput(process, seen, QRegularExpression("Waiting for a controller")));
    QVERIFY(signalCli(process, SIGINT));
    const CliRun run = finishCli(process, 30000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 130);
    QVERIFY2(run.err.contains("Interrupted."), qPrintable(run.err));
}

void TestCliProgram::waitsForALatePlug() {
    // The controller comes 0.2 s after start.
    const CliRun run = runCli({"update", "--simulate=late,speed=10", "--wait", "30"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(resultLine("0-1", "2.05", "2.07", "ok").match(run.out).hasMatch(),
             qPrintable(run.out));
}

void TestCliProgram::portPicksOneOfTwo() {
    QTemporaryDir dir;
    const QString trace = dir.filePath("t.log");
    const CliRun run =
        runCli({"update", "--simulate=normal,count=2,speed=10", "--port", "0-2", "--trace", trace});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(resultLine("0-2", "2.05", "2.07", "ok").match(run.out).hasMatch(),
             qPrintable(run.out));
    // The other controller must not show up anywhere in the output, not even as present.
    QVERIFY(!run.out.contains("0-1"));
    // One claimed at a time: the trace names it as always.
    const QStringList traced = readLines(trace);
    QVERIFY(!traced.isEmpty());
    for (const QString& line : traced)
        QVERIFY2(!line.contains('@'), qPrintable(line));

    const CliRun absentPort =
        runCli({"update", "--simulate=normal,count=2,speed=10", "--port", "0-7"});
    // A port with nothing on it counts as no controller found, exit code 3, although two others
    // are present.
    QCOMPARE(absentPort.exitCode, 3);

    const CliRun list = runCli({"list", "--simulate=normal,count=2"});
    QCOMPARE(list.exitCode, 0);
    QCOMPARE(lines(list.out), QStringList({"normal  3A51:D115  0-1         2.05",
                                           "normal  3A51:D115  0-2         2.05"}));
}

// Three controllers plugged in 0.2 s apart: each is updated in turn, one
// result line each, and the tally when the line stops.
void TestCliProgram::loopUpdatesControllersOneAfterAnother() {
    QProcess process;
    startCli(process, {"update", "--loop", "--simulate=late,count=3,speed=10"});
    QVERIFY(process.waitForStarted(30000));
    QString seen;
    // Matches once three results are out: each round takes the end of a result line and then
    // anything up to the next. Without --json the line break after the "s" shows that the line is
    // complete.
    const QRegularExpression three("( ok \\d+\\.\\d s\\n[\\s\\S]*){3}");
    QVERIFY2(waitForOutput(process, seen, three), qPrintable(seen));
    // The loop doesn't end by itself after the third controller, so Ctrl-C is its normal way out
    // and 130 the code expected.
    QVERIFY(signalCli(process, SIGINT));
    CliRun run = finishCli(process, 60000);
    run.out.prepend(seen);
    QCOMPARE(run.exitCode, 130);
    for (const char* port : {"0-1", "0-2", "0-3"})
        QVERIFY2(resultLine(port, "2.05", "2.07", "ok").match(run.out).hasMatch(),
                 qPrintable(run.out));
    // One after another: each controller's update starts after the last result.
    const QStringList all = lines(run.out);
    // Gives the number of the first line with the text, or -1. A missing "keep block" line makes
    // the comparisons below fail, since no index is less than -1; that the result lines exist was
    // checked just before.
    const auto indexOf = [&](const QString& text) {
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].contains(text))
                return i;
        }
        return -1;
    };
    QVERIFY(indexOf("0-1 2.05 -> 2.07 ok") < indexOf("0-2: keep block"));
    QVERIFY(indexOf("0-2 2.05 -> 2.07 ok") < indexOf("0-3: keep block"));
    QVERIFY2(run.out.contains("tally: 3 units: 3 ok, 0 up-to-date, 0 failed"), qPrintable(run.out));
}

void TestCliProgram::dumpWritesTheProgrammedRange() {
    QTemporaryDir dir;
    const QString file = dir.filePath("dump.bin");
    const CliRun run = runCli({"dump", file, "--simulate=normal,speed=10"});
    QCOMPARE(run.exitCode, 0);
    QFile dump(file);
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray bytes = dump.readAll();
    // 14336 is 0x3800, so the file covers 0x0600 up to and including 0x3DFF. A device address
    // becomes a file offset by taking 0x0600 off.
    QCOMPARE(bytes.size(), 14336);
    // The factory firmware's version bytes sit at 0x3BF0 in the device.
    QCOMPARE(static_cast<int>(bytes[0x3BF0 - 0x0600]), 0x02);
    // 0x02 and 0x05 make version 2.05, the old version the update tests report; offset 0x3BF0 -
    // 0x0600 is 0x35F0.
    QCOMPARE(static_cast<int>(bytes[0x3BF1 - 0x0600]), 0x05);
    // The keep block's address, 0x3A00, is offset 0x3400 in the file. All 17 characters are
    // compared, so the dump has to hold this controller's own serial text.
    QVERIFY(bytes.mid(0x3A00 - 0x0600, 17) == "QD115-SN-00317429");

    const CliRun none = runCli({"dump", file, "--simulate=absent"});
    QCOMPARE(none.exitCode, 3);
    // The missing file name is wrong usage, exit code 2, even with a controller present.
    const CliRun noFile = runCli({"dump", "--simulate=normal"});
    QCOMPARE(noFile.exitCode, 2);
}

void TestCliProgram::interruptedDumpWritesNothing() {
    QTemporaryDir dir;
    const QString file = dir.filePath("dump.bin");
    QProcess process;
    // No speed is given, unlike in the dump above, so that most of the reading is still ahead when
    // 10% is printed.
    startCli(process, {"dump", file, "--simulate=normal"});
    QVERIFY(process.waitForStarted(30000));
    QString seen;
    QVERIFY2(waitForOutput(process, seen, QRegularExpression("dump 10%")), qPrintable(seen));
    QVERIFY(signalCli(process, SIGINT));
    const CliRun run = finishCli(process, 30000);
    QCOMPARE(run.exitCode, 130);
    QVERIFY2(run.err.contains("Interrupted."), qPrintable(run.err));
    // Even with a part of the range already read, no file may be left that could be taken for a
    // whole dump.
    QVERIFY(!QFile::exists(file));
}

QTEST_GUILESS_MAIN(TestCliProgram)
#include "tst_cli_program.moc"
