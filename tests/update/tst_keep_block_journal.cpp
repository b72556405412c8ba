// The keep-block journal: its file, and the updates that rely on it. An update
// that fails after ERASE, and one killed in its data phase, must leave the
// controller's own 64 bytes where the next update finds them.
#include "devicelink/trace.h"
#include "support/state_home.h"
#include "support/trace_file.h"
#include "update/keep_block_journal.h"
#include "update_rig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using namespace quelmar::testing;

namespace {

const sim::Scenario kLoader{sim::Mode::Loader, sim::Fault::None};

KeepBlockBytes factoryKeepBlock() {
    const sim::Flash flash = sim::factoryFlash();
    KeepBlockBytes bytes{};
    std::copy_n(flash.begin() + kKeepBlock, kBlockSize, bytes.begin());
    return bytes;
}

Bytes keepBlockOf(const sim::Flash& flash) {
    return slice(flash, kKeepBlock, kKeepBlock + kBlockSize);
}

Bytes asBytes(const KeepBlockBytes& bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

JournalEntry entryFor(const std::string& port, std::int64_t savedAt) {
    return {port, 0x3A52, 0xB115, savedAt, factoryKeepBlock(), {}};
}

void writeFile(const QString& path, const std::string& text) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.c_str());
}

void setFileTime(const QString& path, std::int64_t seconds) {
    QVERIFY2(setModifiedTime(path, seconds), qPrintable(path));
}

// The child of killedDuringData: an update with ticks slow enough for the
// parent to kill it in the data phase. It never returns on its own terms.
int runChildUpdate(const char* tracePath) {
    std::string error;
    if (!devicelink::trace::open(tracePath, error))
        return 3;
    RecordingWindowView view;
    view.onTick = [] {
        QTest::qSleep(15);
    };
    UpdateRig rig(kLoader, &view);
    rig.updater.runUpdate();
    return 4; // the parent kills us long before this
}

} // namespace

class KeepBlockJournalTest : public QObject {
    Q_OBJECT
private slots:
    void fileRoundTrip();
    void serialRoundTrip_data();
    void serialRoundTrip();
    void listAndNamed();
    void namedRefusesWhatIsNoEntryOfTheFolder_data();
    void namedRefusesWhatIsNoEntryOfTheFolder();
    void rejectsDamagedFiles_data();
    void rejectsDamagedFiles();
    void portKeys_data();
    void portKeys();
    void saveFindRemove();
    void pruneSetsOldEntriesAside();
    void pruneAgeRules_data();
    void pruneAgeRules();
    void pruneLeavesTemporaryFilesWhereTheyAre();
    void listShowsEveryFileOfTheFolder();
    void namedTakesAWholeTemporaryFile();
    void retireMovesOnlyCopiesVerifiedOnTheirUnit();
    void retiredCopiesAreListedAndNamed();
    void windowPruneSparesEveryControllerPresent();
    void defaultDirectoryFollowsXdg();

    void failedUpdateThenAgainKeepsOwnBlock_data();
    void failedUpdateThenAgainKeepsOwnBlock();
    void erasedBlockWithoutEntryIsMissingNotOk();
    void entryOfAnotherSerialIsNotWrittenByTheWindow();
    void unwritableJournalStopsBeforeErase();
    void killedDuringDataThenAgain();
};

void KeepBlockJournalTest::fileRoundTrip() {
    const JournalEntry entry = entryFor("1-2.3", 1765792800);
    const std::string text = KeepBlockJournal::format(entry);
    QVERIFY(text.starts_with("quelmar-d115 keep block 1\nport 1-2.3\nloader 3A52:B115\n"
                             "saved 1765792800\nbytes 51 44 31 31 35 "));
    const auto back = KeepBlockJournal::parse(text);
    QVERIFY(back);
    QCOMPARE(back->port, entry.port);
    QCOMPARE(back->vendorId, entry.vendorId);
    QCOMPARE(back->productId, entry.productId);
    QCOMPARE(back->savedAt, entry.savedAt);
    QVERIFY(back->bytes == entry.bytes);
}

// The serial number rides on one line of its own, whatever it holds; an
// entry written before it existed reads as one without.
void KeepBlockJournalTest::serialRoundTrip_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("plain") << "QD115-SN-00317429"
                           << "serial QD115-SN-00317429\n";
    QTest::newRow("space and percent") << "SN 1%"
                                       << "serial SN%201%25\n";
    QTest::newRow("line break") << "a\nb"
                                << "serial a%0Ab\n";
}

void KeepBlockJournalTest::serialRoundTrip() {
    QFETCH(QString, serial);
    QFETCH(QString, line);
    JournalEntry entry = entryFor("1-2.3", 1765792800);
    entry.serial = serial.toStdString();
    const std::string text = KeepBlockJournal::format(entry);
    QVERIFY(text.find("saved 1765792800\n" + line.toStdString() + "bytes ") != std::string::npos);
    const auto back = KeepBlockJournal::parse(text);
    QVERIFY(back);
    QCOMPARE(back->serial, entry.serial);
    QVERIFY(back->bytes == entry.bytes);
    QVERIFY(!KeepBlockJournal::parse(text.substr(0, text.find("bytes")) + "serial a%4\n" +
                                     text.substr(text.find("bytes"))));
}

void KeepBlockJournalTest::listAndNamed() {
    ScopedStateHome home;
    const KeepBlockJournal journal;
    std::string error;
    QVERIFY(journal.list().empty());
    JournalEntry entry = entryFor("1-2", journalNow());
    entry.serial = "SN-1";
    QVERIFY2(journal.save(entry, error), error.c_str());
    QVERIFY2(journal.save(entryFor("1-3", journalNow()), error), error.c_str());
    QString keptAs;
    QVERIFY2(journal.setAside("1-3", journalNow(), keptAs, error), error.c_str());
    QFile damaged(home.journalDir() + "/keep-block-9-9");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not an entry\n");
    damaged.close();
    QFile other(home.journalDir() + "/results-2026-01-01.jsonl");
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    const std::vector<ListedEntry> listed = journal.list();

    QStringList names;
    for (const ListedEntry& item : listed)
        names << item.fileName;
    const QString asideName = QFileInfo(keptAs).fileName();
    QCOMPARE(names, (QStringList{asideName, "keep-block-1-2", "keep-block-9-9",
                                 "results-2026-01-01.jsonl"}));
    QVERIFY(listed[0].kind == ListedEntry::Kind::SetAside && listed[0].entry &&
            listed[0].entry->port == "1-3");
    QVERIFY(listed[1].kind == ListedEntry::Kind::Entry && listed[1].entry &&
            listed[1].entry->serial == "SN-1");
    QVERIFY(!listed[2].entry);
    QVERIFY(listed[3].kind == ListedEntry::Kind::Other);
    const auto named = journal.named(asideName, error);
    QVERIFY2(named, error.c_str());
    QVERIFY(named->bytes == factoryKeepBlock());
}

// A name comes from the command line: nothing in it may lead the read out of
// the folder, through a link, or into a file that is no entry.
void KeepBlockJournalTest::namedRefusesWhatIsNoEntryOfTheFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a path") << "keep-block-1-2/../keep-block-1-2";
    QTest::newRow("a parent") << "..";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("dots in it") << "aside-keep-block-..-1";
    QTest::newRow("a link to an entry") << "keep-block-link";
    QTest::newRow("not an entry's name") << "results-2026-01-01.jsonl";
    QTest::newRow("a folder") << "aside-keep-block-dir";
    QTest::newRow("missing") << "keep-block-7-7";
    QTest::newRow("empty") << "";
}

void KeepBlockJournalTest::namedRefusesWhatIsNoEntryOfTheFolder() {
    QFETCH(QString, name);
    ScopedStateHome home;
    const KeepBlockJournal journal;
    std::string error;
    QVERIFY2(journal.save(entryFor("1-2", journalNow()), error), error.c_str());
    QVERIFY(
        QFile::link(home.journalDir() + "/keep-block-1-2", home.journalDir() + "/keep-block-link"));
    QVERIFY(QDir().mkpath(home.journalDir() + "/aside-keep-block-dir"));
    QFile results(home.journalDir() + "/results-2026-01-01.jsonl");
    QVERIFY(results.open(QIODevice::WriteOnly));
    results.write(KeepBlockJournal::format(entryFor("1-2", journalNow())).c_str());
    results.close();

    error.clear();
    QVERIFY(!journal.named(name, error));
    QVERIFY(!error.empty());
}

void KeepBlockJournalTest::rejectsDamagedFiles_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Each row damages one part of a good file.
    QTest::newRow("other header") << "keep block 1"
                                  << "keep block 2";
    QTest::newRow("no port") << "port 1-2.3\n"
                             << "";
    QTest::newRow("bad IDs") << "loader 3A52:B115"
                             << "loader 3A52-B115";
    QTest::newRow("no time") << "saved 1\n"
                             << "saved\n";
    QTest::newRow("63 bytes") << " 51 44 31"
                              << " 44 31";
    QTest::newRow("65 bytes") << " 51 44 31"
                              << " 51 51 44 31";
    QTest::newRow("not hex") << " 51 44 31"
                             << " 5G 44 31";
    QTest::newRow("cut off") << "\nbytes"
                             << "\n";
}

void KeepBlockJournalTest::rejectsDamagedFiles() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QString text = QString::fromStdString(KeepBlockJournal::format(entryFor("1-2.3", 1)));
    QVERIFY(text.contains(from));
    text.replace(text.indexOf(from), from.size(), to);
    QVERIFY(!KeepBlockJournal::parse(text.toStdString()));
}

void KeepBlockJournalTest::portKeys_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("key");
    QTest::newRow("hub chain") << "1-2.3"
                               << "1-2.3";
    QTest::newRow("simulator") << "0-1"
                               << "0-1";
    QTest::newRow("unknown") << ""
                             << "unknown";
    QTest::newRow("no way out of the directory") << "../../etc/x"
                                                 << ".._.._etc_x";
}

void KeepBlockJournalTest::portKeys() {
    QFETCH(QString, port);
    QFETCH(QString, key);
    QCOMPARE(QString::fromStdString(KeepBlockJournal::keyOf(port.toStdString())), key);
}

void KeepBlockJournalTest::saveFindRemove() {
    ScopedStateHome home;
    const KeepBlockJournal journal;
    QCOMPARE(journal.directory(), home.journalDir());
    QVERIFY(!journal.find("1-2"));

    std::string error;
    QVERIFY2(journal.save(entryFor("1-2", 100), error), error.c_str());
    JournalEntry other = entryFor("1-3", 200);
    other.bytes.fill(0x42);
    QVERIFY2(journal.save(other, error), error.c_str());

    const auto found = journal.find("1-2");
    QVERIFY(found);
    QVERIFY(found->bytes == factoryKeepBlock());
    QCOMPARE(journal.find("1-3")->bytes[0], std::uint8_t{0x42});
    // No temporary file is left behind.
    QCOMPARE(QDir(home.journalDir()).entryList(QDir::Files),
             QStringList({"keep-block-1-2", "keep-block-1-3"}));

    QVERIFY(journal.remove("1-2"));
    QVERIFY(!journal.find("1-2"));
    QVERIFY(journal.find("1-3"));
    QVERIFY(journal.remove("1-2")); // nothing left to remove is no failure
}

// An old entry may be the only copy of a controller's bytes: it is moved to
// an aside file, byte for byte, where the listing of entries set aside for
// other reasons finds it too; nothing is deleted.
void KeepBlockJournalTest::pruneSetsOldEntriesAside() {
    ScopedStateHome home;
    const KeepBlockJournal journal;
    const std::int64_t now = journalNow();
    const std::int64_t day = 24 * 3600;
    std::string error;
    QVERIFY(journal.save(entryFor("1-1", now - 31 * day), error));
    QVERIFY(journal.save(entryFor("1-2", now - 29 * day), error));
    QVERIFY(journal.save(entryFor("1-3", now), error));
    QVERIFY(journal.save(entryFor("1-4", now), error));
    QString damagedAside;
    QVERIFY(journal.setAside("1-4", now, damagedAside, error));
    const QByteArray oldText = readAll(home.journalDir() + "/keep-block-1-1");
    setFileTime(home.journalDir() + "/keep-block-1-1", now - 31 * day);

    journal.prune(now, std::set<std::string>{});

    QVERIFY(!journal.find("1-1"));
    QVERIFY(journal.find("1-2"));
    QVERIFY(journal.find("1-3"));
    const QString oldAside = home.journalDir() + "/aside-keep-block-1-1-" + QString::number(now);
    QCOMPARE(readAll(oldAside), oldText);
    const QStringList aside = QDir(home.journalDir()).entryList({"aside-*"}, QDir::Files);
    QCOMPARE(aside,
             QStringList({QFileInfo(oldAside).fileName(), QFileInfo(damagedAside).fileName()}));
}

namespace {

constexpr std::int64_t kDay = 24 * 3600;
// A `saved` field or file time given as days before now.
constexpr qint64 kNegativeField = -1'000'000;
constexpr qint64 kDamaged = -2'000'000; // no entry to read a field from

} // namespace

// Old only when the file's own time and its `saved` field both say so; a
// time in the future or a field that is not positive says nothing.
void KeepBlockJournalTest::pruneAgeRules_data() {
    QTest::addColumn<qint64>("fieldDaysAgo");
    QTest::addColumn<qint64>("fileDaysAgo");
    QTest::addColumn<bool>("setAside");
    QTest::newRow("new by both") << qint64(1) << qint64(1) << false;
    QTest::newRow("old by both") << qint64(31) << qint64(31) << true;
    QTest::newRow("negative field, new file") << kNegativeField << qint64(0) << false;
    QTest::newRow("negative field, old file") << kNegativeField << qint64(31) << true;
    QTest::newRow("future field, new file") << qint64(-400) << qint64(0) << false;
    QTest::newRow("future field, old file") << qint64(-400) << qint64(31) << true;
    QTest::newRow("old by field, new by file time") << qint64(31) << qint64(0) << false;
    QTest::newRow("new by field, old by file time") << qint64(0) << qint64(31) << false;
    QTest::newRow("old by field, file time in the future") << qint64(31) << qint64(-400) << true;
    QTest::newRow("future field and file time") << qint64(-400) << qint64(-400) << false;
    QTest::newRow("damaged, new file") << kDamaged << qint64(0) << false;
    QTest::newRow("damaged, old file") << kDamaged << qint64(31) << true;
}

void KeepBlockJournalTest::pruneAgeRules() {
    QFETCH(qint64, fieldDaysAgo);
    QFETCH(qint64, fileDaysAgo);
    QFETCH(bool, setAside);
    ScopedStateHome home;
    const KeepBlockJournal journal;
    const std::int64_t now = journalNow();
    const QString path = home.journalDir() + "/keep-block-2-1";
    std::string error;
    if (fieldDaysAgo == kDamaged) {
        QVERIFY(QDir().mkpath(home.journalDir()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("quelmar-d115 keep block 1\nport 2-1\n");
    } else {
        const std::int64_t saved = fieldDaysAgo == kNegativeField ? -5 : now - fieldDaysAgo * kDay;
        QVERIFY(journal.save(entryFor("2-1", saved), error));
    }
    setFileTime(path, now - fileDaysAgo * kDay);
    const QByteArray before = readAll(path);

    journal.prune(now, std::set<std::string>{});

    const QStringList files = QDir(home.journalDir()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1); // nothing deleted, whatever its age
    const QString expected =
        setAside ? "aside-keep-block-2-1-" + QString::number(now) : QString("keep-block-2-1");
    QCOMPARE(files.front(), expected);
    QCOMPARE(readAll(home.journalDir() + '/' + files.front()), before);
}

// A save that never got to its rename leaves its temporary file: nothing
// restores from one, and another program's save may be under way, so an
// old one stays under its own name, where `journal` lists it.
void KeepBlockJournalTest::pruneLeavesTemporaryFilesWhereTheyAre() {
    ScopedStateHome home;
    const KeepBlockJournal journal;
    const std::int64_t now = journalNow();
    const std::string whole = KeepBlockJournal::format(entryFor("1-2", now - 40 * kDay));
    const QStringList names{"keep-block-1-2.new-AbC123", "keep-block-1-3.new-XyZ789"};
    writeFile(home.journalDir() + '/' + names[0], whole);
    writeFile(home.journalDir() + '/' + names[1], whole.substr(0, 40));
    for (const QString& name : names)
        setFileTime(home.journalDir() + '/' + name, now - 40 * kDay);

    QVERIFY(journal.prune(now, std::set<std::string>{}).empty());

    QCOMPARE(QDir(home.journalDir()).entryList(QDir::Files), names);
}

// Nothing in the folder is hidden: a whole temporary file is an entry, and
// every file that is none is listed with what it is.
void KeepBlockJournalTest::listShowsEveryFileOfTheFolder() {
    ScopedStateHome home;
    const KeepBlockJournal journal;
    const QString dir = home.journalDir();
    const std::string whole = KeepBlockJournal::format(entryFor("1-2", 1765792800));
    writeFile(dir + "/keep-block-1-2", whole);
    writeFile(dir + "/keep-block-1-2.new-AbC123", whole);
    writeFile(dir + "/keep-block-1-3.new-XyZ789", whole.substr(0, 40));
    writeFile(dir + "/aside-keep-block-1-4-1765792800", "not an entry\n");
    QVERIFY(QDir().mkpath(dir + "/aside-keep-block-1-5-1765792800"));
    QVERIFY(QFile::link(dir + "/keep-block-1-2", dir + "/keep-block-link"));
    writeFile(dir + "/results-2026-01-01.jsonl", "{}\n");

    using Kind = ListedEntry::Kind;
    using Problem = ListedEntry::Problem;
    struct Expected {
        QString name;
        Kind kind;
        bool entry;
        Problem problem;
    };
    const std::vector<Expected> expected{
        {"aside-keep-block-1-4-1765792800", Kind::SetAside, false, Problem::NotAnEntry},
        {"aside-keep-block-1-5-1765792800", Kind::SetAside, false, Problem::Folder},
        {"keep-block-1-2", Kind::Entry, true, Problem::None},
        {"keep-block-1-2.new-AbC123", Kind::Temporary, true, Problem::None},
        {"keep-block-1-3.new-XyZ789", Kind::Temporary, false, Problem::NotAnEntry},
        {"keep-block-link", Kind::Entry, false, Problem::Link},
        {"results-2026-01-01.jsonl", Kind::Other, false, Problem::NotJournalName},
    };

    const std::vector<ListedEntry> listed = journal.list();

    QCOMPARE(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const QByteArray what = expected[i].name.toUtf8();
        QVERIFY2(listed[i].fileName == expected[i].name, qPrintable(listed[i].fileName));
        QVERIFY2(listed[i].kind == expected[i].kind, what.constData());
        QVERIFY2(listed[i].entry.has_value() == expected[i].entry, what.constData());
        QVERIFY2(listed[i].problem == expected[i].problem, what.constData());
    }
    QVERIFY(listed[3].entry->bytes == factoryKeepBlock());
}

void KeepBlockJournalTest::namedTakesAWholeTemporaryFile() {
    ScopedStateHome home;
    const KeepBlockJournal journal;
    JournalEntry entry = entryFor("1-2", 1765792800);
    entry.bytes.fill(0x5A);
    const std::string whole = KeepBlockJournal::format(entry);
    writeFile(home.journalDir() + "/keep-block-1-2.new-AbC123", whole);
    writeFile(home.journalDir() + "/keep-block-1-3.new-XyZ789", whole.substr(0, 40));
    std::string error;

    const auto named = journal.named("keep-block-1-2.new-AbC123", error);
    QVERIFY2(named, error.c_str());
    QVERIFY(named->bytes == entry.bytes);
    QVERIFY(!journal.named("keep-block-1-3.new-XyZ789", error));
    QVERIFY2(error.find("not a keep block entry") != std::string::npos, error.c_str());
}

// A copy is needless only once its own unit (by serial number) holds its
// very bytes, verified: any doubt leaves it waiting, and nothing but a
// set-aside copy ever moves.
void KeepBlockJournalTest::retireMovesOnlyCopiesVerifiedOnTheirUnit() {
    ScopedStateHome home;
    const KeepBlockJournal journal;
    const QString dir = home.journalDir();
    const KeepBlockBytes own = factoryKeepBlock();
    KeepBlockBytes other = own;
    other[63] ^= 0x01;
    KeepBlockBytes erased{};
    erased.fill(0xFF);
    struct Copy {
        QString name;
        std::string serial;
        KeepBlockBytes bytes;
        bool retired;
    };
    const std::vector<Copy> copies{
        {"aside-keep-block-1-1-100", "SN-1", own, true},
        {"aside-keep-block-1-1-100.1", "SN-1", own, true}, // a second copy of the same
        {"aside-keep-block-1-2-100", "SN-1", other, false},
        {"aside-keep-block-1-3-100", "", own, false},
        {"aside-keep-block-1-4-100", "SN-2", own, false},
        {"aside-keep-block-1-5-100", "SN-1", erased, false},
        {"keep-block-1-6", "SN-1", own, false},
        {"keep-block-1-7.new-AbC123", "SN-1", own, false},
    };
    for (const Copy& copy : copies)
        writeFile(dir + '/' + copy.name,
                  KeepBlockJournal::format({"1-1", 0x3A52, 0xB115, 100, copy.bytes, copy.serial}));
    writeFile(dir + "/aside-keep-block-1-8-100", "damaged\n");
    QCOMPARE(copiesWaiting(journal.list()), 5); // 1-1 twice, 1-2, 1-3, 1-4

    QVERIFY(journal.retire("", own).empty());
    const std::vector<EntrySetAside> retired = journal.retire("SN-1", own);

    QCOMPARE(retired.size(), std::size_t(2));
    for (const Copy& copy : copies) {
        const QString kept = dir + "/retired/" + copy.name;
        QVERIFY2(QFile::exists(kept) == copy.retired, qPrintable(copy.name));
        QVERIFY2(QFile::exists(dir + '/' + copy.name) == !copy.retired, qPrintable(copy.name));
    }
    QCOMPARE(retired[0].from, dir + "/aside-keep-block-1-1-100");
    QCOMPARE(retired[0].keptAs, dir + "/retired/aside-keep-block-1-1-100");
    QCOMPARE(copiesWaiting(journal.list()), 3);
    QVERIFY(QFile::exists(dir + "/aside-keep-block-1-8-100"));
    QVERIFY(journal.retire("SN-1", own).empty());
}

// Retired copies stay in sight, and by name within reach; the retired folder
// is no way out of the journal's.
void KeepBlockJournalTest::retiredCopiesAreListedAndNamed() {
    ScopedStateHome home;
    const KeepBlockJournal journal;
    const QString dir = home.journalDir();
    JournalEntry entry = entryFor("1-1", 100);
    entry.serial = "SN-1";
    writeFile(dir + "/aside-keep-block-1-1-100", KeepBlockJournal::format(entry));
    QCOMPARE(journal.retire("SN-1", entry.bytes).size(), std::size_t(1));
    writeFile(dir + "/keep-block-1-2", KeepBlockJournal::format(entryFor("1-2", 100)));
    writeFile(home.path() + "/outside/aside-keep-block-9-9", KeepBlockJournal::format(entry));

    const JournalListing listing = journal.listing();

    QCOMPARE(listing.files.size(), std::size_t(2));
    QCOMPARE(listing.files[0].fileName, QString("keep-block-1-2"));
    QCOMPARE(listing.files[1].fileName, QString("retired/aside-keep-block-1-1-100"));
    QVERIFY(listing.files[1].kind == ListedEntry::Kind::Retired && listing.files[1].entry);
    QVERIFY(!waitsForItsUnit(listing.files[1]));
    QCOMPARE(journal.list().size(), std::size_t(1)); // no candidate for a missing block
    std::string error;
    const auto named = journal.named("retired/aside-keep-block-1-1-100", error);
    QVERIFY2(named, error.c_str());
    QVERIFY(named->bytes == entry.bytes);
    for (const char* name : {"retired/../keep-block-1-2", "retired/x/aside-keep-block-1-1-100",
                             "retired/results.jsonl"}) {
        error.clear();
        QVERIFY2(!journal.named(name, error), name);
    }
    // A link in the retired folder's place is not followed.
    QVERIFY(QDir(dir).rename("retired", "retired-was"));
    QVERIFY(QFile::link(home.path() + "/outside", dir + "/retired"));
    QVERIFY(!journal.named("retired/aside-keep-block-9-9", error));
    const std::vector<ListedEntry> files = journal.listing().files;
    QVERIFY(std::none_of(files.begin(), files.end(), [](const ListedEntry& f) {
        return f.fileName.endsWith("aside-keep-block-9-9");
    }));
    QVERIFY(std::any_of(files.begin(), files.end(), [](const ListedEntry& f) {
        return f.fileName == "retired" && f.kind == ListedEntry::Kind::Other;
    }));
}

// The window's update spares the entries of every controller present (a
// second one waiting in its loader), sets the others' old ones aside and says
// so in a NOTE line.
void KeepBlockJournalTest::windowPruneSparesEveryControllerPresent() {
    ScopedStateHome home;
    TraceFile trace;
    QVERIFY(trace.opened);
    const KeepBlockJournal journal;
    const std::int64_t old = journalNow() - 40 * kDay;
    std::string error;
    for (const std::string port : {"0-2", "7-7"}) {
        QVERIFY(journal.save(entryFor(port, old), error));
        setFileTime(home.journalDir() + "/keep-block-" + QString::fromStdString(port), old);
    }

    sim::Scenario twoLoaders = kLoader;
    twoLoaders.count = 2;
    UpdateRig rig(twoLoaders);
    QVERIFY(rig.state.LoaderDev);
    QCOMPARE(QString::fromStdString(rig.state.LoaderDev->info().port), QString("0-1"));
    rig.updater.runUpdate();
    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});

    QVERIFY(journal.find("0-2"));
    QVERIFY(!journal.find("7-7"));
    const QStringList aside = QDir(home.journalDir()).entryList({"aside-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(aside.front().startsWith("aside-keep-block-7-7-"), qPrintable(aside.front()));
    devicelink::trace::close();
    const QString note = QString(" NOTE 3A52:B115 Old journal entry %1/keep-block-7-7 set aside: "
                                 "kept as %1/%2")
                             .arg(home.journalDir(), aside.front());
    QVERIFY2(trace.text().contains(note + '\n'), qPrintable(trace.text()));
}

void KeepBlockJournalTest::defaultDirectoryFollowsXdg() {
    ScopedStateHome home;
    QCOMPARE(KeepBlockJournal::defaultDirectory(), home.path() + "/quelmar-d115");
    qputenv("XDG_STATE_HOME", "relative/dir");
    QCOMPARE(KeepBlockJournal::defaultDirectory(), QDir::homePath() + "/.local/state/quelmar-d115");
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(KeepBlockJournal::defaultDirectory(), QDir::homePath() + "/.local/state/quelmar-d115");
}

void KeepBlockJournalTest::failedUpdateThenAgainKeepsOwnBlock_data() {
    QTest::addColumn<int>("dropAtOutput"); // counted from 1
    QTest::newRow("first data report") << kFirstDataOutput + 1;
    QTest::newRow("block 100") << kFirstDataOutput + 1 + 100;
    QTest::newRow("block 207") << kFirstDataOutput + 1 + 207;
}

// The loader drops off in the data phase and comes back in loader mode: the
// next update finds the keep block erased and writes the journal's bytes.
void KeepBlockJournalTest::failedUpdateThenAgainKeepsOwnBlock() {
    QFETCH(int, dropAtOutput);
    ScopedStateHome home;
    TraceFile trace;

    UpdateRig rig(kLoader);
    rig.sim->withModel([&](sim::ControllerModel& m) { m.setDropOff(dropAtOutput, true); });

    rig.updater.runUpdate();
    QCOMPARE(rig.view.messages, QStringList{"ISP fail"});
    QCOMPARE(keepBlockOf(rig.flash()), Bytes(kBlockSize, 0xFF));
    QVERIFY(KeepBlockJournal().find("0-1"));

    // Back in loader mode: the unplug set AutoStartIsp, the walk starts it.
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.messages, QStringList({"ISP fail", "ISP OK"}), 20000);

    QCOMPARE(keepBlockOf(rig.flash()), asBytes(factoryKeepBlock()));
    QCOMPARE(slice(rig.flash(), kProgStart, kProgEnd),
             slice(rig.state.FwBuf, kProgStart, kProgEnd));
    QVERIFY(trace.text().contains(" NOTE 3A52:B115 Keep block restored from journal\n"));
    QVERIFY(rig.ownView.stages.contains("Keep block restored from journal"));
    // Verified: the entry has served.
    QVERIFY(!KeepBlockJournal().find("0-1"));
}

// The window writes the image and resets the controller, which then works;
// but it never says "ISP OK" for it, and the trace's RESULT is no "ok".
void KeepBlockJournalTest::erasedBlockWithoutEntryIsMissingNotOk() {
    ScopedStateHome home;
    TraceFile trace;
    UpdateRig rig(kLoader);
    rig.sim->withModel([](sim::ControllerModel& m) {
        std::fill_n(m.flash().begin() + kKeepBlock, kBlockSize, 0xFF);
    });

    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages.size(), 1);
    QVERIFY2(rig.view.messages.front().startsWith("Firmware written, but the keep block"),
             qPrintable(rig.view.messages.front()));
    QCOMPARE(keepBlockOf(rig.flash()), Bytes(kBlockSize, 0xFF));
    QVERIFY(trace.text().contains(" NOTE 3A52:B115 Keep block erased and no journal entry of "
                                  "this unit: written as read, missing\n"));
    QVERIFY2(trace.text().contains(QRegularExpression(" RESULT 3A52:B115 keep-block-missing\n")),
             qPrintable(trace.text().right(300)));
    QVERIFY(!trace.text().contains(" RESULT 3A52:B115 ok"));
    QVERIFY(rig.ownView.stages.contains("Keep block missing"));
}

// DOWNLOAD on an erased controller whose port's entry holds another unit's
// serial number: the window knows this one's from its normal mode, so the
// other unit's bytes are set aside, not written, and nothing says "ISP OK".
void KeepBlockJournalTest::entryOfAnotherSerialIsNotWrittenByTheWindow() {
    ScopedStateHome home;
    TraceFile trace;
    UpdateRig rig({sim::Mode::Normal, sim::Fault::None}, nullptr, /*autoStart=*/true);
    QTRY_VERIFY_WITH_TIMEOUT(rig.state.DeviceReady, 10000);
    const std::string port = update::portOf(*rig.state.NormalDev);
    const std::string serial = rig.state.NormalDev->info().serial;
    QVERIFY(!serial.empty());
    JournalEntry other = entryFor(port, journalNow());
    other.serial = serial + "-OTHER";
    other.bytes.fill(0x5C);
    std::string error;
    QVERIFY2(KeepBlockJournal().save(other, error), error.c_str());
    rig.sim->withModel([](sim::ControllerModel& m) {
        std::fill_n(m.flash().begin() + kKeepBlock, kBlockSize, 0xFF);
    });

    rig.updater.startDownload();

    QTRY_COMPARE_WITH_TIMEOUT(rig.view.messages.size(), 1, 20000);
    QVERIFY2(rig.view.messages.front().startsWith("Firmware written, but the keep block"),
             qPrintable(rig.view.messages.front()));
    QCOMPARE(keepBlockOf(rig.flash()), Bytes(kBlockSize, 0xFF));
    // The other unit's bytes are kept, under a name of their own.
    QVERIFY(!KeepBlockJournal().find(port));
    const QStringList aside =
        QDir(home.journalDir()).entryList({"aside-keep-block-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    std::string why;
    const auto kept = KeepBlockJournal().named(aside.front(), why);
    QVERIFY2(kept, why.c_str());
    QCOMPARE(asBytes(kept->bytes), asBytes(other.bytes));
    QVERIFY(trace.text().contains(" RESULT 3A52:B115 keep-block-missing"));
}

void KeepBlockJournalTest::unwritableJournalStopsBeforeErase() {
    ScopedStateHome home;
    TraceFile trace;
    // A file where the journal's directory should be: not even root gets past.
    QFile blocker(home.journalDir());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    UpdateRig rig(kLoader);
    const Bytes imageKeepBlock = slice(rig.state.FwBuf, kKeepBlock, kKeepBlock + kBlockSize);
    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages, QStringList{"ISP fail"});
    // The folder is tried before anything is read: no keep-block READ, no ERASE.
    QCOMPARE(int(rig.outputs().size()), 0);
    QCOMPARE(slice(rig.state.FwBuf, kKeepBlock, kKeepBlock + kBlockSize), imageKeepBlock);
    QCOMPARE(slice(rig.flash(), 0, kFwSize), slice(sim::factoryFlash(), 0, kFwSize));
    // Nothing was erased: Label4 says so only after the box.
    QCOMPARE(rig.ownView.stages,
             QStringList{"Update failed while reading the keep block, block 208 at 0x3A00. "
                         "Unplug and re-plug the controller to try again."});
    const QString text = trace.text();
    QVERIFY2(text.contains(" FAIL 3A52:B115 keep block: block 208 at 0x3A00: journal folder cannot "
                           "be written: " +
                           home.journalDir() + "\n"),
             qPrintable(text));
}

// The program is killed in the data phase: nothing of it runs again, and the
// journal on disk is all that holds the controller's bytes.
void KeepBlockJournalTest::killedDuringDataThenAgain() {
    ScopedStateHome home;
    QTemporaryDir dir;
    const QString childTrace = dir.filePath("child-trace.txt");
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({"--child-update", childTrace});
    child.start();
    QVERIFY(child.waitForStarted(20000));
    // Killed once well inside the data phase: 3 commands, then data reports.
    const auto sentOut = [&] {
        return int(readAll(childTrace).count(" OUT 3A52:"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(sentOut() >= 3 + 50, 60000);
    child.kill();
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const int dataSent = sentOut() - 3;
    QVERIFY(dataSent < 208);

    // The controller as the killed run left it: erased, with the blocks it
    // was sent before the kill written.
    UpdateRig rig(kLoader);
    rig.sim->withModel([&](sim::ControllerModel& m) {
        std::fill(m.flash().begin() + kProgStart, m.flash().begin() + kProgEnd, 0xFF);
        const std::size_t written = static_cast<std::size_t>(dataSent) * kBlockSize;
        std::copy_n(rig.state.FwBuf.begin() + kProgStart, written, m.flash().begin() + kProgStart);
    });
    QCOMPARE(keepBlockOf(rig.flash()), Bytes(kBlockSize, 0xFF));

    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
    QCOMPARE(keepBlockOf(rig.flash()), asBytes(factoryKeepBlock()));
    QCOMPARE(slice(rig.flash(), kProgStart, kProgEnd),
             slice(rig.state.FwBuf, kProgStart, kProgEnd));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--child-update")
        return runChildUpdate(argv[2]);
    KeepBlockJournalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keep_block_journal.moc"
