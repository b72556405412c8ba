// The keep-block READ and the journal against a scripted loader: a reply that
// is not the device's own bytes, and journal entries that are damaged, old,
// another loader's or another unit's, must never cost the controller its 64
// bytes.
#include "support/scripted_loader.h"
#include "support/state_home.h"
#include "support/test_files.h"
#include "support/trace_file.h"
#include "update/firmware_image.h"
#include "update/trace_record.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <future>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::testing;
using Answer = ScriptedLoader::Answer;

namespace {

const Notice kRestored{Notice::Kind::KeepBlockRestored, Notice::Why::None, {}, {}};

constexpr std::int64_t kDay = 24 * 3600;

KeepBlockBytes ownBytes() {
    KeepBlockBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(0x11 + 3 * i);
    return bytes;
}

Bytes asBytes(const KeepBlockBytes& bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

// One loader on port 1-4 with its own keep block, and the program's image.
struct Bench {
    ScopedStateHome home;
    FakeHidBackend* backend = nullptr;
    std::unique_ptr<devicelink::HidDeviceList> deviceList;
    std::unique_ptr<ScriptedLoader> loader;
    std::array<std::uint8_t, kFwSize> image{};

    explicit Bench(std::string port = "1-4") {
        auto owned = std::make_unique<FakeHidBackend>();
        backend = owned.get();
        deviceList = std::make_unique<devicelink::HidDeviceList>(std::move(owned));
        loader = std::make_unique<ScriptedLoader>(*backend, std::move(port));
        const KeepBlockBytes own = ownBytes();
        std::copy(own.begin(), own.end(), loader->flash.begin() + kKeepBlock);
        loader->plug();
        prepareImage(image, true);
    }

    LoaderRun run(const UnitFacts& unit = {}) {
        return runUpdate(*deviceList, *loader, image, unit);
    }
    int reads() const {
        const auto dev = backend->device(loader->path());
        std::lock_guard lock(dev->mutex);
        return static_cast<int>(std::count_if(dev->written.begin(), dev->written.end(),
                                              [](const Bytes& r) { return r[4] == kCmdRead; }));
    }
    int reportsSent() const {
        const auto dev = backend->device(loader->path());
        std::lock_guard lock(dev->mutex);
        return static_cast<int>(dev->written.size());
    }
    void erase() { std::fill_n(loader->flash.begin() + kKeepBlock, kBlockSize, 0xFF); }
    void saveEntry(JournalEntry entry) {
        std::string error;
        QVERIFY2(KeepBlockJournal().save(entry, error), error.c_str());
    }
    QStringList asideFiles() const {
        return QDir(home.journalDir()).entryList({"aside-*"}, QDir::Files | QDir::System);
    }
};

JournalEntry entryOf(const std::string& port, KeepBlockBytes bytes,
                     std::int64_t savedAt = journalNow(), std::uint16_t pid = kScriptedLoaderPid,
                     std::string serial = {}) {
    return {port, kScriptedLoaderVid, pid, savedAt, bytes, std::move(serial)};
}

KeepBlockBytes filled(std::uint8_t value) {
    KeepBlockBytes bytes{};
    bytes.fill(value);
    return bytes;
}

} // namespace

class KeepBlockReadsTest : public QObject {
    Q_OBJECT
private slots:
    void lateEchoIsNotTheNextKeepBlock();
    void unaskedReportBeforeTheRead();
    void leftoverReplyAfterTheRead_data();
    void leftoverReplyAfterTheRead();
    void shortReplyFails();
    void repliesThatNeverAgreeStopBeforeErase();
    void differingBlockKeepsTheEntryAside();
    void oldEntryOfThePortIsNotPruned();
    void damagedEntry_data();
    void damagedEntry();
    void entryOfAnotherLoaderIsNotRestored();
    void unitsWithoutPortShareNoEntry();
    void noteNamesThePort();
    void entryThatIsNoRegularFile_data();
    void entryThatIsNoRegularFile();
    void erasedBlockRestoredOnlyFromThisUnitsEntry_data();
    void erasedBlockRestoredOnlyFromThisUnitsEntry();
    void entryOfAnotherSerialIsKeptAndNamed();
    void newEntryCarriesTheSerial();
    void namedBytesOnlyOntoAnErasedBlock_data();
    void namedBytesOnlyOntoAnErasedBlock();
};

// Run 1 erases, then gives up on the echo; the echo comes after all and waits
// in the loader. Run 2 must read the erased block and restore the journal's.
void KeepBlockReadsTest::lateEchoIsNotTheNextKeepBlock() {
    Bench bench;
    int answers = 0;
    bench.loader->script.answer = [&] {
        return ++answers == 3 ? Answer::Late : Answer::Normal; // two READs, then the echo
    };
    const LoaderRun first = bench.run();
    QVERIFY(!first.result);
    QCOMPARE(first.result.problem, Problem::NoEcho);
    bench.loader->sendHeld();

    const LoaderRun second = bench.run();

    QVERIFY2(second.result, failLineOf(second.result).c_str());
    QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(ownBytes()));
    QVERIFY(second.notices.contains(kRestored));
    QVERIFY(!KeepBlockJournal().find("1-4"));
}

// A report that nobody took sat in the loader before the update began.
void KeepBlockReadsTest::unaskedReportBeforeTheRead() {
    Bench bench;
    Report stale{};
    std::copy_n(bench.loader->flash.begin() + kProgStart, kBlockSize, stale.begin() + 1);
    bench.backend->device(bench.loader->path())->send(Bytes(stale.begin(), stale.end()));

    const LoaderRun run = bench.run();

    QVERIFY2(run.result, failLineOf(run.result).c_str());
    QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(ownBytes()));
}

// The drain before the READ finds nothing, and another block's reply comes
// just after the READ went out, ahead of the device's own: the block must
// still be the device's, with or without an entry to compare with.
void KeepBlockReadsTest::leftoverReplyAfterTheRead_data() {
    QTest::addColumn<bool>("withEntry");
    QTest::addColumn<bool>("erased");
    QTest::newRow("no entry") << false << false;
    QTest::newRow("the port's entry, block intact") << true << false;
    QTest::newRow("the port's entry, block erased") << true << true;
}

void KeepBlockReadsTest::leftoverReplyAfterTheRead() {
    QFETCH(bool, withEntry);
    QFETCH(bool, erased);
    Bench bench;
    if (withEntry)
        bench.saveEntry(entryOf("1-4", ownBytes()));
    if (erased)
        bench.erase();
    int answers = 0;
    bench.loader->script.answer = [&] {
        return ++answers == 1 ? Answer::AfterLeftover : Answer::Normal;
    };

    const LoaderRun run = bench.run();

    QVERIFY2(run.result, failLineOf(run.result).c_str());
    QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(ownBytes()));
    QCOMPARE(run.notices.contains(kRestored), erased);
    QVERIFY(!KeepBlockJournal().find("1-4"));
}

void KeepBlockReadsTest::shortReplyFails() {
    Bench bench;
    bench.loader->script.answer = [] {
        return Answer::Short;
    };

    const LoaderRun run = bench.run();

    QVERIFY(!run.result);
    QCOMPARE(run.result.phase, Phase::KeepBlock);
    QCOMPARE(run.result.problem, Problem::ShortReply);
    QCOMPARE(run.result.count, 3);
    QCOMPARE(bench.reportsSent(), 1); // nothing erased
    QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(ownBytes()));
}

// Something was queued, so the first reply is in doubt; every later one is a
// report of another block, in place of the reply that never comes.
void KeepBlockReadsTest::repliesThatNeverAgreeStopBeforeErase() {
    Bench bench;
    bench.backend->device(bench.loader->path())->send(Bytes(kReportLen, 0x42));
    bench.loader->script.answer = [] {
        return Answer::Missing;
    };
    bench.loader->script.unasked = [](int) {
        return true;
    };

    const LoaderRun run = bench.run();

    QVERIFY(!run.result);
    QCOMPARE(run.result.phase, Phase::KeepBlock);
    QCOMPARE(run.result.problem, Problem::KeepBlockReadsDiffer);
    QCOMPARE(bench.reportsSent(), bench.reads()); // READs only: no ERASE
    QVERIFY(bench.reads() >= 2);
    QVERIFY(bench.reads() <= 5);
    QVERIFY(!KeepBlockJournal().find("1-4"));
}

// The port's entry holds other bytes than the device's block: it may be
// another controller's on the same port, and is kept, not replaced.
void KeepBlockReadsTest::differingBlockKeepsTheEntryAside() {
    Bench bench;
    KeepBlockBytes other{};
    other.fill(0x77);
    bench.saveEntry(entryOf("1-4", other));

    const LoaderRun run = bench.run();

    QVERIFY2(run.result, failLineOf(run.result).c_str());
    QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(ownBytes()));
    QCOMPARE(bench.asideFiles().size(), 1);
    QCOMPARE(run.keptAs, bench.home.journalDir() + '/' + bench.asideFiles().front());
    QCOMPARE(run.notices,
             QList<Notice>(
                 {{Notice::Kind::EntrySetAside, Notice::Why::KeepBlockDiffers, run.keptAs, {}}}));
    QFile kept(run.keptAs);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const auto entry = KeepBlockJournal::parse(kept.readAll().toStdString());
    QVERIFY(entry);
    QVERIFY(entry->bytes == other);
}

// A controller that sat in its loader for longer than entries live.
void KeepBlockReadsTest::oldEntryOfThePortIsNotPruned() {
    Bench bench;
    const std::int64_t old = journalNow() - 40 * kDay;
    for (const std::string port : {"1-4", "1-5"}) {
        bench.saveEntry(entryOf(port, ownBytes(), old));
        const QString path =
            bench.home.journalDir() + "/keep-block-" + QString::fromStdString(port);
        QVERIFY(setModifiedTime(path, old));
    }
    bench.erase();

    const LoaderRun run = bench.run();

    QVERIFY2(run.result, failLineOf(run.result).c_str());
    QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(ownBytes()));
    QVERIFY(run.notices.contains(kRestored));
    // Another port's old entry is set aside, never deleted.
    QVERIFY(!KeepBlockJournal().find("1-5"));
    QCOMPARE(bench.asideFiles().size(), 1);
    QVERIFY2(bench.asideFiles().front().startsWith("aside-keep-block-1-5-"),
             qPrintable(bench.asideFiles().front()));
}

void KeepBlockReadsTest::damagedEntry_data() {
    QTest::addColumn<bool>("erased");
    QTest::newRow("block erased: stops before ERASE") << true;
    QTest::newRow("block readable: goes on") << false;
}

void KeepBlockReadsTest::damagedEntry() {
    QFETCH(bool, erased);
    Bench bench;
    std::string text = KeepBlockJournal::format(entryOf("1-4", ownBytes()));
    text.resize(text.size() - 20); // cut short, as by a full disk
    QDir().mkpath(bench.home.journalDir());
    QFile file(bench.home.journalDir() + "/keep-block-1-4");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.c_str());
    file.close();
    if (erased)
        bench.erase();

    const LoaderRun run = bench.run();

    QCOMPARE(bool(run.result), !erased);
    QCOMPARE(bench.asideFiles().size(), 1);
    const QString keptAs = bench.home.journalDir() + '/' + bench.asideFiles().front();
    QFile kept(keptAs);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll().toStdString(), text);
    if (erased) {
        QCOMPARE(run.result.phase, Phase::KeepBlock);
        QCOMPARE(run.result.problem, Problem::ErasedBesideUnreadableEntry);
        QCOMPARE(QString::fromStdString(run.result.detail), keptAs);
        QCOMPARE(bench.reportsSent(), bench.reads()); // READs only: no ERASE
    } else {
        QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(ownBytes()));
    }
}

// The port now holds a loader with other IDs: the entry is not its block.
void KeepBlockReadsTest::entryOfAnotherLoaderIsNotRestored() {
    Bench bench;
    KeepBlockBytes other{};
    other.fill(0x77);
    bench.saveEntry(entryOf("1-4", other, journalNow(), 0xB116));
    bench.erase();

    const LoaderRun run = bench.run();

    QVERIFY2(run.result, failLineOf(run.result).c_str());
    QCOMPARE(asBytes(bench.loader->keepBlock()), Bytes(kBlockSize, 0xFF));
    QVERIFY(!run.notices.contains(kRestored));
    QCOMPARE(bench.asideFiles().size(), 1);
}

// Two controllers whose ports cannot be told: the second's update must not
// take or remove the first one's entry.
void KeepBlockReadsTest::unitsWithoutPortShareNoEntry() {
    Bench bench("");
    ScriptedLoader second(*bench.backend, "");
    second.flash.fill(0x33);
    second.plug();
    bench.loader->script.dropOff = [](int report) {
        return report == 10;
    }; // a data report
    QVERIFY(!bench.run().result);
    QCOMPARE(asBytes(bench.loader->keepBlock()), Bytes(kBlockSize, 0xFF));

    std::fill_n(second.flash.begin() + kKeepBlock, kBlockSize, 0xFF);
    const LoaderRun other = runUpdate(*bench.deviceList, second, bench.image);
    QVERIFY2(other.result, failLineOf(other.result).c_str());
    QVERIFY(!other.notices.contains(kRestored));

    const QStringList entries =
        QDir(bench.home.journalDir()).entryList({"keep-block-*"}, QDir::Files);
    QCOMPARE(entries.size(), 1);
    QFile file(bench.home.journalDir() + '/' + entries.front());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto entry = KeepBlockJournal::parse(file.readAll().toStdString());
    QVERIFY(entry);
    QVERIFY(entry->bytes == ownBytes());
}

// In a gang the units share their IDs; a NOTE must say which one it is about.
void KeepBlockReadsTest::noteNamesThePort() {
    Bench bench;
    bench.erase();
    TraceFile trace;
    devicelink::trace::namePorts();

    QVERIFY(bench.run().result);

    const QStringList notes = trace.lines().filter(" NOTE ");
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.front().endsWith(" NOTE 3A52:B115@1-4 Keep block erased and no journal entry "
                                    "of this unit: written as read, missing"),
             qPrintable(notes.front()));
}

void KeepBlockReadsTest::entryThatIsNoRegularFile_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO") << true;
    QTest::newRow("symbolic link to an entry") << false;
}

// Read as no entry at all, at once: a FIFO must not block, a link is not
// followed.
void KeepBlockReadsTest::entryThatIsNoRegularFile() {
    QFETCH(bool, fifo);
    ScopedStateHome home;
    const KeepBlockJournal journal;
    QDir().mkpath(home.journalDir());
    const QByteArray path = QFile::encodeName(home.journalDir() + "/keep-block-1-4");
    if (fifo) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else {
        std::string error;
        QVERIFY(journal.save(entryOf("1-4", ownBytes()), error));
        QVERIFY(QFile::rename(QFile::decodeName(path), home.path() + "/elsewhere"));
        QVERIFY(QFile::link(home.path() + "/elsewhere", QFile::decodeName(path)));
    }

    auto found = std::async(std::launch::async, [&] { return journal.find("1-4"); });
    const bool answered = found.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!answered) {
        // A writer lets the blocked open go, so the test can end.
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    QVERIFY(answered);
    QVERIFY(!found.get());
}

// Every loader has the same IDs, so the port's entry may be another unit's:
// only where no serial number says otherwise is it taken for this unit's.
// An entry that is itself erased holds nothing to restore.
void KeepBlockReadsTest::erasedBlockRestoredOnlyFromThisUnitsEntry_data() {
    QTest::addColumn<QString>("entrySerial");
    QTest::addColumn<QString>("unitSerial");
    QTest::addColumn<bool>("entryErased");
    QTest::addColumn<bool>("restored");
    QTest::newRow("same serial") << "SN-A"
                                 << "SN-A" << false << true;
    QTest::newRow("entry without serial") << ""
                                          << "SN-A" << false << true;
    QTest::newRow("unit lists none") << "SN-A"
                                     << "" << false << true;
    QTest::newRow("neither has one") << ""
                                     << "" << false << true;
    QTest::newRow("another serial") << "SN-B"
                                    << "SN-A" << false << false;
    QTest::newRow("entry erased itself") << "SN-A"
                                         << "SN-A" << true << false;
}

void KeepBlockReadsTest::erasedBlockRestoredOnlyFromThisUnitsEntry() {
    QFETCH(QString, entrySerial);
    QFETCH(QString, unitSerial);
    QFETCH(bool, entryErased);
    QFETCH(bool, restored);
    Bench bench;
    const KeepBlockBytes saved = entryErased ? filled(0xFF) : ownBytes();
    bench.saveEntry(
        entryOf("1-4", saved, journalNow(), kScriptedLoaderPid, entrySerial.toStdString()));
    bench.erase();

    const LoaderRun run = bench.run({unitSerial.toStdString(), std::nullopt});

    // Written and verified either way: the controller works again.
    QVERIFY2(run.result, failLineOf(run.result).c_str());
    QCOMPARE(run.keepBlockMissing, !restored);
    QCOMPARE(run.notices.contains(kRestored), restored);
    QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(restored ? ownBytes() : filled(0xFF)));
}

// An erased unit on a port whose entry holds another unit's bytes: those
// are neither written onto it nor lost, and the words can name them.
void KeepBlockReadsTest::entryOfAnotherSerialIsKeptAndNamed() {
    Bench bench;
    const KeepBlockBytes others = filled(0x5A);
    bench.saveEntry(entryOf("1-4", others, journalNow(), kScriptedLoaderPid, "SN-B"));
    // A set-aside entry of no known unit may be this one's; one of another
    // loader's IDs is not.
    bench.saveEntry(entryOf("2-1", ownBytes()));
    bench.saveEntry(entryOf("2-2", ownBytes(), journalNow(), 0x1234));
    bench.erase();

    const LoaderRun run = bench.run({"SN-A", std::nullopt});

    QVERIFY2(run.result, failLineOf(run.result).c_str());
    QVERIFY(run.keepBlockMissing);
    QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(filled(0xFF)));
    QCOMPARE(bench.asideFiles().size(), 1);
    QCOMPARE(
        run.notices.first(),
        (Notice{Notice::Kind::EntrySetAside, Notice::Why::EntryOfOtherSerial, run.keptAs, {}}));
    std::string error;
    const auto kept = KeepBlockJournal().named(bench.asideFiles().front(), error);
    QVERIFY2(kept, error.c_str());
    QVERIFY(kept->bytes == others);
    QCOMPARE(run.candidates, QStringList{"keep-block-2-1"});
}

void KeepBlockReadsTest::newEntryCarriesTheSerial() {
    Bench bench;
    // The program dies right after ERASE (after the keep block's two READs):
    // the entry is all there is.
    bench.loader->script.kill = [](int report) {
        return report == 3;
    };

    const LoaderRun run = bench.run({"SN A%1", std::nullopt});

    QVERIFY(!run.result);
    const auto entry = KeepBlockJournal().find("1-4");
    QVERIFY(entry);
    QCOMPARE(entry->serial, std::string("SN A%1"));
    QVERIFY(entry->bytes == ownBytes());
}

// Bytes named by hand go onto an erased block only; a block that holds its
// own is never overwritten, and nothing is erased.
void KeepBlockReadsTest::namedBytesOnlyOntoAnErasedBlock_data() {
    QTest::addColumn<bool>("erased");
    QTest::newRow("erased: written") << true;
    QTest::newRow("own bytes: refused") << false;
}

void KeepBlockReadsTest::namedBytesOnlyOntoAnErasedBlock() {
    QFETCH(bool, erased);
    Bench bench;
    if (erased)
        bench.erase();
    const KeepBlockBytes named = filled(0x3C);

    const LoaderRun run = bench.run({"SN-A", update::NamedKeepBlock{named, {}, {}, {}}});

    if (erased) {
        QVERIFY2(run.result, failLineOf(run.result).c_str());
        QVERIFY(!run.keepBlockMissing);
        QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(named));
    } else {
        QVERIFY(!run.result);
        QCOMPARE(run.result.problem, Problem::KeepBlockNotErased);
        QCOMPARE(bench.reportsSent(), bench.reads()); // READs only: no ERASE
        QCOMPARE(asBytes(bench.loader->keepBlock()), asBytes(ownBytes()));
    }
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    KeepBlockReadsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keep_block_reads.moc"
