// The device-memory dump against the simulated controller in normal mode, and
// the walk of btSaveVIDClick.
#include "file_size_limit.h"
#include "sequence/app_state.h"
#include "sequence/service_functions.h"
#include "support/fake_window_view.h"
#include "support/fast_sim_timing.h"
#include "support/test_files.h"

#include "core/firmware_layout.h"
#include "devicelink/hid_device_list.h"
#include "simulator/sim_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <utility>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace std::chrono_literals;

namespace {

using quelmar::testing::readAll;
using quelmar::testing::writeAll;

// A relative name, resolved against the current directory, which init() points at a temporary one.
const QString kDumpFile = QStringLiteral("11.bin");
constexpr int kBlocks = kProgBlocks; // 224
// Comes to 14336 bytes: 224 blocks of 64.
constexpr qsizetype kDumpSize = kProgEnd - kProgStart;

sim::SimTiming quietTiming() {
    sim::SimTiming timing = testing::fastSimTiming();
    // Ready reports would only race the replies; the dump does not need them.
    timing.readyAfter = 3600s;
    return timing;
}

// A distinct byte at every address, so a shifted or short dump shows.
sim::Flash patternFlash() {
    // Since 7 is odd, the low byte of a * 7 takes each value once within 256 addresses, and the
    // XOR with the high address byte makes neighbouring pages differ. Address 0x0600 gives 0x06,
    // 0x0601 gives 0x01 and 0x0700 gives 0x07.
    sim::Flash flash;
    for (std::size_t a = 0; a < flash.size(); ++a)
        flash[a] = static_cast<std::uint8_t>((a * 7) ^ (a >> 8));
    flash[kProgEnd - 1] = 0xA5; // the byte the unmended dump dropped
    return flash;
}

} // namespace

class DumpTest : public QObject {
    Q_OBJECT
private:
    QString startDir_;
    std::unique_ptr<QTemporaryDir> dir_;
    // Not owned: the backend belongs to deviceList_, so this pointer is valid only until that list
    // is reset.
    sim::SimBackend* sim_ = nullptr;
    std::unique_ptr<devicelink::HidDeviceList> deviceList_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<testing::FakeWindowView> view_;
    std::unique_ptr<UpdateContext> context_;
    std::unique_ptr<ServiceFunctions> service_;
    // The reference copy. init() loads it into the simulated controller, and the tests compare the
    // dump with it.
    sim::Flash flash_ = patternFlash();

    // Returns copies of the output reports in the order they were sent, leaving out the other
    // kinds of exchange.
    std::vector<sim::Exchange> outputs() const {
        std::vector<sim::Exchange> sent;
        for (const sim::Exchange& e : sim_->exchanges()) {
            if (e.kind == sim::Exchange::Kind::Output)
                sent.push_back(e);
        }
        return sent;
    }

    QByteArray flashRange() const {
        return QByteArray(reinterpret_cast<const char*>(flash_.data()) + kProgStart, kDumpSize);
    }

    // Only the dump file (or what stood there), no temporary files left over.
    QStringList dirEntries() const {
        return QDir(dir_->path())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // A failing check returns from this helper only; the failure is recorded, but the calling test
    // runs on.
    void expectNothingDone(int sent) {
        QCOMPARE(int(outputs().size()), sent);
        QVERIFY(!QFile::exists(kDumpFile));
        QVERIFY(view_->messages.isEmpty());
        QVERIFY(view_->errors.isEmpty());
    }

private slots:
    // The current directory belongs to the whole process, so the original is kept here and
    // restored after each test.
    void initTestCase() { startDir_ = QDir::currentPath(); }
    void cleanupTestCase() { QDir::setCurrent(startDir_); }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir::setCurrent(dir_->path()));

        auto backend = std::make_unique<sim::SimBackend>(sim::Scenario{}, quietTiming());
        // Taken before the backend is moved into the device list, since the unique_ptr is empty
        // afterwards.
        sim_ = backend.get();
        sim_->withModel([this](sim::ControllerModel& model) { model.flash() = flash_; });
        deviceList_ = std::make_unique<devicelink::HidDeviceList>(std::move(backend));
        state_ = std::make_unique<AppState>();
        view_ = std::make_unique<testing::FakeWindowView>();
        // The context is built from the state, and the service from state, context, view and
        // device list, so each must exist before the next line uses it.
        context_ = std::make_unique<UpdateContext>(contextOf(*state_));
        service_ = std::make_unique<ServiceFunctions>(*state_, *context_, state_->DumpBuf, *view_,
                                                      *deviceList_);

        // Fills the device list, so that there is an entry 0 to claim.
        deviceList_->rescanNow();
        devicelink::DevicePtr dev;
        QVERIFY(deviceList_->claimAt(0, dev));
        QCOMPARE(dev->vendorId(), std::uint16_t(state_->NormalVid));
        // As the window does: input reports keep flowing to a handler.
        dev->setDataHandler([](devicelink::HidDevice&, std::uint8_t, auto) {});
        state_->NormalDev = dev;
        // A marker value: completeDump uses it to show which part of the buffer the dump did not
        // touch.
        state_->DumpBuf.fill(0xEE);
        // Drops whatever the scan and the claim logged, so the counts in the tests start at the
        // dump.
        sim_->clearExchanges();
    }

    // Tears down from the user to the used: the device is released while its list still exists,
    // and the service goes before the view, state and list it was given. The directory is left
    // before it is removed, as some platforms cannot delete the current one.
    void cleanup() {
        if (state_->NormalDev)
            state_->NormalDev->release();
        service_.reset();
        view_.reset();
        state_.reset();
        deviceList_.reset();
        QDir::setCurrent(startDir_);
        dir_.reset();
    }

    void completeDump_data() {
        QTest::addColumn<QByteArray>("earlier"); // null: no earlier dump
        // A default QByteArray is null, not just empty, and completeDump tests for that. The 20000
        // bytes of the next row exceed the 14336 of a dump, so an old tail left in place would
        // show.
        QTest::newRow("no earlier file") << QByteArray();
        QTest::newRow("longer file replaced") << QByteArray(20000, 'x');
        QTest::newRow("shorter file replaced") << QByteArray("short");
    }
    void completeDump() {
        QFETCH(QByteArray, earlier);
        if (!earlier.isNull())
            QVERIFY(writeAll(kDumpFile, earlier));

        service_->dumpMemory();

        const auto sent = outputs();
        QCOMPARE(int(sent.size()), kBlocks);
        // One report per 64-byte block, with the address high byte first. The last block, i = 223,
        // is at 0x0600 + 0x37C0 = 0x3DC0, which gives the 0x3D and 0xC0 checked after the loop.
        // Bytes 7 and 8 read as 0x0040, or 64, the same as the address step.
        for (int i = 0; i < kBlocks; ++i) {
            const auto& bytes = sent[i].bytes;
            const int address = int(kProgStart) + 64 * i;
            QCOMPARE(sent[i].vendorId, std::uint16_t(state_->NormalVid));
            QVERIFY(sent[i].vendorId != AppState::LoaderVid);
            QCOMPARE(bytes.size(), std::size_t(65));
            QCOMPARE(bytes[4], std::uint8_t(0x03));
            QCOMPARE(bytes[5], std::uint8_t(address >> 8));
            QCOMPARE(bytes[6], std::uint8_t(address & 0xFF));
            QCOMPARE(bytes[7], std::uint8_t(0x00));
            QCOMPARE(bytes[8], std::uint8_t(0x40));
        }
        QCOMPARE(sent.back().bytes[5], std::uint8_t(0x3D));
        QCOMPARE(sent.back().bytes[6], std::uint8_t(0xC0));

        const QByteArray file = readAll(kDumpFile);
        QCOMPARE(file.size(), kDumpSize);
        QCOMPARE(file, flashRange());
        // The very last byte, checked by itself because a dump that ends one byte early would lose
        // exactly this one.
        QCOMPARE(std::uint8_t(file.back()), std::uint8_t(0xA5));
        QCOMPARE(dirEntries(), QStringList{kDumpFile});
        // The walk fills DumpBuf from its start and leaves the rest alone.
        QVERIFY(std::equal(state_->DumpBuf.begin(), state_->DumpBuf.begin() + kDumpSize,
                           flash_.begin() + kProgStart));
        QVERIFY(std::all_of(state_->DumpBuf.begin() + kDumpSize, state_->DumpBuf.end(),
                            [](std::uint8_t b) { return b == 0xEE; }));

        QCOMPARE(view_->messages, QStringList{"OK"});
        QVERIFY(view_->errors.isEmpty());
        QCOMPARE(view_->ticks, kBlocks);
        // Progress is counted in flash addresses, not blocks, so it ends at the address just past
        // the last byte.
        QCOMPARE(view_->progressPosition, int(kProgEnd));
        QCOMPARE(state_->XferAddr, std::int32_t(kProgEnd));
        // An offset from the start of the dump, 14336 - 1, whereas XferAddr above is a flash
        // address.
        QCOMPARE(state_->XferLast, std::int32_t(0x37FF));
        QVERIFY(!state_->OperationRunning);
    }

    void noUsableDevice_data() {
        QTest::addColumn<bool>("released");
        QTest::newRow("none claimed") << false;
        QTest::newRow("released, reference kept") << true;
    }
    // Covers both a null NormalDev and one that is set but already released; a null check alone
    // would let the second through.
    void noUsableDevice() {
        QFETCH(bool, released);
        QVERIFY(writeAll(kDumpFile, "earlier"));
        if (released)
            state_->NormalDev->release();
        else
            std::exchange(state_->NormalDev, nullptr)->release();
        // An arbitrary position: finding it unchanged shows that the dump gave up before it
        // touched the progress bar.
        view_->progressPosition = 7;

        service_->dumpMemory();

        QVERIFY(outputs().empty());
        QCOMPARE(readAll(kDumpFile), QByteArray("earlier"));
        QVERIFY(view_->messages.isEmpty());
        QVERIFY(view_->errors.isEmpty());
        QCOMPARE(view_->progressPosition, 7);
        QCOMPARE(view_->ticks, 0);
    }

    void refusedDuringAnotherOperation() {
        state_->OperationRunning = true;
        service_->dumpMemory();
        expectNothingDone(0);
        QVERIFY(state_->OperationRunning); // still the other operation's
    }

    void nestedDumpIsRefused() {
        int nested = 0;
        // The hook runs inside dumpMemory, so the second call arrives while the first is halfway.
        // It must add no reports, no second message and no damage to the file.
        view_->onTick = [&] {
            if (view_->ticks == 3) {
                ++nested;
                service_->dumpMemory();
            }
        };
        service_->dumpMemory();
        QCOMPARE(nested, 1);
        QCOMPARE(int(outputs().size()), kBlocks);
        QCOMPARE(readAll(kDumpFile), flashRange());
        QCOMPARE(view_->messages, QStringList{"OK"});
    }

    void stopsWhenDeviceGoesDuringWait_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("released by the unplug handler") << "release";
        QTest::newRow("pulled out, not yet noticed") << "unplug";
        QTest::newRow("window closing") << "close";
    }
    // The device is lost in the tenth wait, after ten reports, and an eleventh must not follow.
    // The earlier dump has to survive, so the file may not be touched until the whole range has
    // been read.
    void stopsWhenDeviceGoesDuringWait() {
        QFETCH(QString, how);
        constexpr int kStopTick = 10;
        QVERIFY(writeAll(kDumpFile, "earlier"));
        view_->onTick = [&] {
            if (view_->ticks != kStopTick)
                return;
            // The three ways leave different traces: this one clears NormalDev, unplugging leaves
            // it set, and closing changes only a flag while the device still answers.
            if (how == "release")
                std::exchange(state_->NormalDev, nullptr)->release();
            else if (how == "unplug")
                sim_->unplug();
            else
                state_->Closing = true;
        };

        service_->dumpMemory();

        QCOMPARE(int(outputs().size()), kStopTick);
        QCOMPARE(view_->ticks, kStopTick);
        QCOMPARE(readAll(kDumpFile), QByteArray("earlier"));
        QVERIFY(view_->messages.isEmpty());
        QVERIFY(view_->errors.isEmpty());
        QVERIFY(!state_->OperationRunning);
    }

    void failedWrite_data() {
        QTest::addColumn<bool>("targetIsDirectory");
        QTest::addColumn<QString>("error");
        QTest::newRow("11.bin is a directory") << true << "Cannot create file 11.bin.";
        QTest::newRow("disk refuses the bytes") << false << "Stream write error.";
    }
    void failedWrite() {
        QFETCH(bool, targetIsDirectory);
        QFETCH(QString, error);
        const QByteArray earlier("earlier dump");
        if (targetIsDirectory) {
            QVERIFY(QDir().mkdir(kDumpFile));
            // The file inside shows that the directory was neither emptied nor replaced.
            QVERIFY(writeAll(kDumpFile + "/inside", earlier));
        } else {
            QVERIFY(writeAll(kDumpFile, earlier));
        }

        {
            // 1024 bytes is well below the 14336 of a dump, so the write fails partway. The
            // enclosing braces lift the limit before the checks below run.
            testing::FileSizeLimit limit(targetIsDirectory ? RLIM_INFINITY : 1024);
            QVERIFY(limit.active());
            service_->dumpMemory();
        }

        // The device is read to the end in both cases; only then does the file fail.
        QCOMPARE(int(outputs().size()), kBlocks);
        QCOMPARE(view_->errors, QStringList{error});
        QVERIFY(view_->messages.isEmpty());
        if (targetIsDirectory)
            QCOMPARE(readAll(kDumpFile + "/inside"), earlier);
        else
            QCOMPARE(readAll(kDumpFile), earlier);
        // Also rules out a partly written temporary file left beside the target.
        QCOMPARE(dirEntries(), QStringList{kDumpFile});
        QVERIFY(!state_->OperationRunning);
    }

    // A link or a FIFO planted where the dump goes is left as it was, and so
    // is what the link points to: the same box as for a directory.
    void onlyARegularFileIsReplaced_data() {
        QTest::addColumn<bool>("fifo"); // else a link to a file
        QTest::newRow("11.bin is a link to another file") << false;
        QTest::newRow("11.bin is a FIFO") << true;
    }
    void onlyARegularFileIsReplaced() {
        QFETCH(bool, fifo);
        const QString target = QStringLiteral("precious");
        QVERIFY(writeAll(target, "keep me"));
        if (fifo)
            QCOMPARE(::mkfifo(qPrintable(kDumpFile), 0600), 0);
        else
            QVERIFY(QFile::link(target, kDumpFile));

        service_->dumpMemory();

        QCOMPARE(int(outputs().size()), kBlocks);
        QCOMPARE(view_->errors, QStringList{"Cannot create file 11.bin."});
        QVERIFY(view_->messages.isEmpty());
        QCOMPARE(readAll(target), QByteArray("keep me"));
        const QFileInfo info(kDumpFile);
        if (fifo)
            QVERIFY(!info.isFile() && info.exists());
        else
            QCOMPARE(info.symLinkTarget(), QFileInfo(target).absoluteFilePath());
        QCOMPARE(dirEntries(), (QStringList{kDumpFile, target}));
        QVERIFY(!state_->OperationRunning);
    }

    // The one simulated device is reported exactly once, even though init() has already claimed
    // it.
    void walkRaisesEnumerateForEachDevice() {
        QStringList walked;
        deviceList_->onEnumerate = [&](const devicelink::DevicePtr& dev, int) {
            walked.append(QString::number(dev->vendorId(), 16));
            return true;
        };
        service_->rescanAll();
        QCOMPARE(walked, QStringList{QString::number(state_->NormalVid, 16)});
    }
};

QTEST_GUILESS_MAIN(DumpTest)
#include "tst_dump.moc"
