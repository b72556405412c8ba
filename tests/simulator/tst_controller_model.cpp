// The controller model on its own: what each identity answers, how the loader
// programs its flash, and what each fault changes.
#include "core/firmware_layout.h"
#include "quelmar_config.h"
#include "simulator/controller_model.h"
#include "simulator/ready_schedule.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace quelmar;
using namespace quelmar::sim;

// Drives a ControllerModel directly, with no backend, threads or waiting in between. The helpers
// build output reports; handleOutput takes each one, changes the flash or the mode, and returns a
// Request that tells the owner of the model what must happen next. Replies are queued inside the
// model, and drain empties that queue, so a test must drain after one step before it counts the
// replies of the next. Each test makes its own model, which starts in normal mode with factory
// flash.
Q_DECLARE_METATYPE(quelmar::sim::Mode)
Q_DECLARE_METATYPE(quelmar::sim::Fault)
Q_DECLARE_METATYPE(quelmar::sim::Request)

namespace {

// Byte 0 is the report number, bytes 1 to 3 are the fixed magic, byte 4 is the command code and
// bytes 5 to 8 are its parameters. The rest of the report is zero-filled by the initialisation.
SimReport command(std::uint8_t code, std::uint8_t p5 = 0, std::uint8_t p6 = 0, std::uint8_t p7 = 0,
                  std::uint8_t p8 = 0) {
    return {0x00, 0x33, 0xCC, 0x55, code, p5, p6, p7, p8};
}
// The address goes in high byte first: 0x3DC0 becomes 0x3D, 0xC0.
SimReport readAt(std::size_t address) {
    return command(3, std::uint8_t(address >> 8), std::uint8_t(address), 0x00, 0x40);
}
const SimReport kErase = command(1, 0x06, 0x3D, 0x00, 0x40);
const SimReport kWrite = command(2, 0x06, 0x00, 0x37, 0xFF);
const SimReport kReset = command(4, 0x3E, 0x00, 0x00, 0x40);

// A new firmware for the programmed range: varied bytes, version 3.10.
Flash newFirmware() {
    Flash image{};
    // i * 31 alone repeats every 256 bytes once cut to a byte. The added i >> 7 breaks this: byte
    // 1 is 31, byte 257 is 31 + 2 = 33. A block stored 256 bytes off is therefore noticed.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = std::uint8_t(i * 31 + (i >> 7));
    image[kVersionOffset] = 0x03;
    image[kVersionOffset + 1] = 0x10;
    return image;
}

// Blocks are counted from kProgStart, not from address 0. The payload starts at byte 1, behind the
// report number, which stays 0; unlike a command, a data report carries no magic of its own.
SimReport dataReport(const Flash& image, std::size_t block) {
    SimReport report{};
    std::copy_n(image.begin() + kProgStart + block * kBlockSize, kBlockSize, report.begin() + 1);
    return report;
}

std::vector<SimReport> drain(ControllerModel& model) {
    std::vector<SimReport> inputs;
    while (auto input = model.takeInput())
        inputs.push_back(*input);
    return inputs;
}

// Five bytes are enough to tell the echo: report number, magic and the WRITE code. The parameters
// behind them are not compared.
bool isEcho(const SimReport& r) {
    const SimReport write = kWrite;
    return std::equal(r.begin(), r.begin() + 5, write.begin());
}

ControllerModel inLoader(Fault fault = Fault::None) {
    ControllerModel model;
    model.setMode(Mode::Loader);
    model.setFault(fault);
    return model;
}

// WRITE then all 224 data reports of `image`; returns the first request that
// is not None (or None).
Request writeAll(ControllerModel& model, const Flash& image) {
    if (Request r = model.handleOutput(kWrite); r != Request::None)
        return r;
    // The block number is not sent, so the model must place the data by order of arrival. The loop
    // has to start at block 0 and leave none out.
    for (std::size_t block = 0; block < kProgBlocks; ++block) {
        if (Request r = model.handleOutput(dataReport(image, block)); r != Request::None)
            return r;
    }
    return Request::None;
}

} // namespace

class TestControllerModel : public QObject {
    Q_OBJECT
private slots:
    void factoryState();
    void identity_data();
    void identity();
    void versionText_data();
    void versionText();
    void readReply_data();
    void readReply();
    void eraseRange_data();
    void eraseRange();
    void writeEchoThenDataInOrder_data();
    void writeEchoThenDataInOrder();
    void reportsWithoutMagicAreIgnored();
    void resetComesBackWithNewVersion();
    void strings_data();
    void strings();
    void faults_data();
    void faults();
    void readyReport();
    void readySchedule();
};

void TestControllerModel::factoryState() {
    const ControllerModel model;
    const Flash& flash = model.flash();
    QCOMPARE(flash[kVersionOffset], kFactoryMajor);
    QCOMPARE(flash[kVersionOffset + 1], kFactoryMinor);
    const auto isErased = [](std::uint8_t b) {
        return b == 0xFF;
    };
    QVERIFY(!std::all_of(flash.begin() + kProgStart, flash.begin() + kProgEnd, isErased));
    // The device-unique block is neither erased nor blank.
    const auto keep = std::span(flash).subspan(kKeepBlock, kBlockSize);
    QVERIFY(!std::all_of(keep.begin(), keep.end(), isErased));
    // An all-zero block would pass the check for erased bytes, so the zeros are counted as well:
    // fewer than 8 of the block's bytes may be 0.
    QVERIFY(std::count(keep.begin(), keep.end(), 0) < 8);
    // Deterministic: every controller model starts alike.
    QVERIFY(ControllerModel().flash() == flash);
}

void TestControllerModel::identity_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("vendorId");
    QTest::addColumn<int>("productId");
    QTest::addColumn<bool>("sendsReady");
    QTest::newRow("normal") << Mode::Normal << int(config::kDefaultNormalVid)
                            << int(kNormalProductId) << true;
    QTest::newRow("loader") << Mode::Loader << int(config::kLoaderVid) << int(kLoaderProductId)
                            << false;
    QTest::newRow("absent") << Mode::Absent << 0 << 0 << false;
}

void TestControllerModel::identity() {
    QFETCH(Mode, mode);
    ControllerModel model;
    // Checked before setMode, because other tests rely on a new model being in normal mode without
    // setting it.
    QCOMPARE(model.mode(), Mode::Normal);
    model.setMode(mode);
    QTEST(int(model.vendorId()), "vendorId");
    QTEST(int(model.productId()), "productId");
    QTEST(model.sendsReadyReports(), "sendsReady");
}

void TestControllerModel::versionText_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("text");
    // The major number is written in hex without a leading zero, the minor one with two digits:
    // 0x02 and 0x05 give "205", 0x12 and 0x00 give "1200". The length of the text therefore
    // varies.
    QTest::newRow("factory 2.05") << 0x02 << 0x05 << "QUELMAR FW 205";
    QTest::newRow("A.05 upper case") << 0x0A << 0x05 << "QUELMAR FW A05";
    QTest::newRow("0.FF") << 0x00 << 0xFF << "QUELMAR FW 0FF";
    QTest::newRow("two-digit major") << 0x12 << 0x00 << "QUELMAR FW 1200";
}

void TestControllerModel::versionText() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, text);
    ControllerModel model;
    // The bytes go straight into the model's flash. This works because versionText reads them at
    // the time of the call and keeps no earlier text.
    model.flash()[kVersionOffset] = std::uint8_t(major);
    model.flash()[kVersionOffset + 1] = std::uint8_t(minor);
    QCOMPARE(QString::fromStdString(model.versionText()), text);
}

void TestControllerModel::readReply_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("address");
    for (const auto& [name, mode] : {std::pair{"normal", Mode::Normal}, {"loader", Mode::Loader}}) {
        QTest::addRow("%s first block", name) << mode << 0x0600;
        QTest::addRow("%s keep block", name) << mode << 0x3A00;
        QTest::addRow("%s version block", name) << mode << 0x3BC0;
        QTest::addRow("%s last block", name) << mode << 0x3DC0;
        // Address 0 lies below kProgStart. Reading is not limited to the programmed range,
        // although erasing and writing are.
        QTest::addRow("%s loader area", name) << mode << 0x0000;
    }
}

void TestControllerModel::readReply() {
    QFETCH(Mode, mode);
    QFETCH(int, address);
    ControllerModel model;
    model.setMode(mode);
    // Bytes 9..64 of a command carry leftovers of earlier reports; they must not matter.
    SimReport read = readAt(address);
    std::fill(read.begin() + 9, read.end(), 0xA5);
    QCOMPARE(model.handleOutput(read), Request::None);

    const auto inputs = drain(model);
    QCOMPARE(inputs.size(), std::size_t{1});
    QCOMPARE(inputs[0][0], std::uint8_t{0x00});
    QVERIFY(std::equal(inputs[0].begin() + 1, inputs[0].end(), model.flash().begin() + address));
}

void TestControllerModel::eraseRange_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("erases");
    QTest::newRow("loader erases") << Mode::Loader << true;
    QTest::newRow("normal firmware ignores it") << Mode::Normal << false;
}

void TestControllerModel::eraseRange() {
    QFETCH(Mode, mode);
    QFETCH(bool, erases);
    ControllerModel model;
    model.setMode(mode);
    // This has to be a copy. `after` below is a reference to the live flash, and two references
    // would compare the flash with itself.
    const Flash before = model.flash();
    QCOMPARE(model.handleOutput(kErase), Request::None);
    QVERIFY(!model.hasInput());

    const Flash& after = model.flash();
    QVERIFY(std::equal(after.begin(), after.begin() + kProgStart, before.begin()));
    QVERIFY(std::equal(after.begin() + kProgEnd, after.end(), before.begin() + kProgEnd));
    const bool allErased = std::all_of(after.begin() + kProgStart, after.begin() + kProgEnd,
                                       [](std::uint8_t b) { return b == 0xFF; });
    QCOMPARE(allErased, erases);
    // allErased being false would also hold after a partial erase, so for the normal firmware the
    // whole flash must be unchanged.
    if (!erases)
        QVERIFY(after == before);
}

void TestControllerModel::writeEchoThenDataInOrder_data() {
    QTest::addColumn<bool>("eraseFirst");
    QTest::newRow("after erase") << true;
    QTest::newRow("without erase: old AND new") << false;
}

void TestControllerModel::writeEchoThenDataInOrder() {
    QFETCH(bool, eraseFirst);
    ControllerModel model = inLoader();
    if (eraseFirst)
        model.handleOutput(kErase);
    // Taken after the optional erase, because the expected result depends on what the cells held
    // just before the WRITE.
    const Flash before = model.flash();
    const Flash image = newFirmware();

    model.handleOutput(kWrite);
    const auto inputs = drain(model);
    QCOMPARE(inputs.size(), std::size_t{1});
    QVERIFY(isEcho(inputs[0]));

    // A data report may look like anything, a command included.
    Flash tricky = image;
    const SimReport reset = kReset;
    // Block 5 carries the bytes of a RESET, magic included. While a WRITE is running the model
    // must count reports and not look into them, or this block would restart the controller in the
    // middle of the update.
    std::copy_n(reset.begin() + 1, kBlockSize, tricky.begin() + kProgStart + 5 * kBlockSize);
    for (std::size_t block = 0; block < kProgBlocks; ++block)
        QCOMPARE(model.handleOutput(dataReport(tricky, block)), Request::None);
    QVERIFY(!model.hasInput());
    QCOMPARE(model.dataReportsTaken(), int(kProgBlocks));

    for (std::size_t at = 0; at < kFlashSize; ++at) {
        const bool programmed = at >= kProgStart && at < kProgEnd;
        const std::uint8_t expected =
            programmed ? std::uint8_t(before[at] & tricky[at]) : before[at];
        QCOMPARE(model.flash()[at], expected);
    }
    // The WRITE is over: a READ is a command again and gets its reply.
    model.handleOutput(readAt(0x3DC0));
    QCOMPARE(drain(model).size(), std::size_t{1});
}

void TestControllerModel::reportsWithoutMagicAreIgnored() {
    ControllerModel model = inLoader();
    const Flash before = model.flash();
    SimReport noMagic = readAt(0x0600);
    // One wrong byte out of the three magic ones must be enough for the report to be dropped. The
    // third report in the loop has good magic but an unknown code.
    noMagic[2] = 0xCD;
    SimReport stray{};
    stray.fill(0x00);
    for (const SimReport& report : {noMagic, stray, command(9, 0x06, 0x00)})
        QCOMPARE(model.handleOutput(report), Request::None);
    QVERIFY(!model.hasInput());
    QVERIFY(model.flash() == before);
    QCOMPARE(model.mode(), Mode::Loader);
}

void TestControllerModel::resetComesBackWithNewVersion() {
    ControllerModel model = inLoader();
    // Without the erase, the new version bytes would be ANDed with the factory ones and the
    // version text would be wrong.
    model.handleOutput(kErase);
    const Flash image = newFirmware();
    QCOMPARE(writeAll(model, image), Request::None);
    drain(model);

    // On RESET the model just leaves the bus and asks for the restart. Coming back is up to its
    // owner, whose part the test plays with setMode below.
    QCOMPARE(model.handleOutput(kReset), Request::RestartAsNormal);
    QCOMPARE(model.mode(), Mode::Absent);
    model.setMode(Mode::Normal);
    QCOMPARE(QString::fromStdString(model.versionText()), QString("QUELMAR FW 310"));
    Request request = Request::None;
    QCOMPARE(model.indexedString(kVersionStringIndex, request), model.versionText());
}

void TestControllerModel::strings_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Request>("request");
    QTest::addColumn<Mode>("modeAfter");
    QTest::newRow("version") << Mode::Normal << Fault::None << 200 << "QUELMAR FW 205"
                             << Request::None << Mode::Normal;
    // The text is still answered although the request takes the controller off the bus: the model
    // is Absent after the call, and the loader has to be brought up by the owner.
    QTest::newRow("enter loader") << Mode::Normal << Fault::None << 0xFE << "ISP"
                                  << Request::RestartAsLoader << Mode::Absent;
    // The reply is the same "ISP" as from a working controller, so a host cannot tell from the
    // text that the request was ignored.
    QTest::newRow("stuck ignores enter loader")
        << Mode::Normal << Fault::Stuck << 0xFE << "ISP" << Request::None << Mode::Normal;
    QTest::newRow("unknown index")
        << Mode::Normal << Fault::None << 77 << "" << Request::None << Mode::Normal;
    QTest::newRow("loader has no version")
        << Mode::Loader << Fault::None << 200 << "" << Request::None << Mode::Loader;
    QTest::newRow("loader ignores enter loader")
        << Mode::Loader << Fault::None << 0xFE << "" << Request::None << Mode::Loader;
}

void TestControllerModel::strings() {
    QFETCH(Mode, mode);
    QFETCH(Fault, fault);
    QFETCH(int, index);
    QFETCH(QString, text);
    ControllerModel model;
    model.setMode(mode);
    model.setFault(fault);
    // Starts with a value that no row expects. A call that forgot to set the request would then
    // fail, even in the rows that expect None.
    Request request = Request::Vanish;
    QCOMPARE(QString::fromStdString(model.indexedString(std::uint8_t(index), request)), text);
    QTEST(request, "request");
    QTEST(model.mode(), "modeAfter");
}

void TestControllerModel::faults_data() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("none") << Fault::None;
    QTest::newRow("no-echo") << Fault::NoEcho;
    QTest::newRow("bad-verify") << Fault::BadVerify;
    QTest::newRow("unplug-write") << Fault::UnplugWrite;
    QTest::newRow("silent") << Fault::Silent;
}

// One whole update per fault, looking at what the host would observe.
void TestControllerModel::faults() {
    QFETCH(Fault, fault);
    ControllerModel model = inLoader(fault);
    const Flash factory = model.flash();

    model.handleOutput(readAt(kKeepBlock));
    const auto keepReply = drain(model);
    QCOMPARE(keepReply.size(), fault == Fault::Silent ? std::size_t{0} : std::size_t{1});

    model.handleOutput(kErase);
    Flash image = newFirmware();
    // The erase wipes the device's own block too, since it lies inside the programmed range. The
    // image must carry the old content back, as a host does after reading it.
    std::copy_n(factory.begin() + kKeepBlock, kBlockSize, image.begin() + kKeepBlock);
    QCOMPARE(model.handleOutput(kWrite), Request::None);
    const auto afterWrite = drain(model);
    const long echoes = std::count_if(afterWrite.begin(), afterWrite.end(), isEcho);
    // With no-echo the host does get reports, kNoEchoReports of them, but none is the echo. The
    // silent fault goes to the other branch: it drops READ replies and leaves the echo alone.
    if (fault == Fault::NoEcho) {
        QCOMPARE(afterWrite.size(), std::size_t(kNoEchoReports));
        QCOMPARE(echoes, 0L);
    } else {
        QCOMPARE(afterWrite.size(), std::size_t{1});
        QCOMPARE(echoes, 1L);
    }

    std::size_t block = 0;
    Request request = Request::None;
    // The loop counts a block after it was sent, so on leaving, `block` is the number of reports
    // sent, the one that caused the vanishing included. As an index it points at the first block
    // that was not sent.
    for (; block < kProgBlocks && request == Request::None; ++block)
        request = model.handleOutput(dataReport(image, block));
    if (fault == Fault::UnplugWrite) {
        QCOMPARE(request, Request::Vanish);
        QCOMPARE(block, std::size_t(kDataReportsBeforeVanish));
        QCOMPARE(model.mode(), Mode::Absent);
        QVERIFY(model.flash()[kProgStart + block * kBlockSize] == 0xFF); // never written
        return;
    }
    QCOMPARE(request, Request::None);
    // The data went in whatever the fault; the device keeps its own block.
    QVERIFY(std::equal(image.begin() + kProgStart, image.begin() + kProgEnd,
                       model.flash().begin() + kProgStart));

    // Wrong addresses are collected and not reported one by one, so that bad-verify can be held to
    // exactly one bad byte at the expected place.
    std::vector<std::size_t> wrongAt;
    std::size_t replies = 0;
    for (std::size_t at = kProgStart; at < kProgEnd; at += kBlockSize) {
        model.handleOutput(readAt(at));
        for (const SimReport& reply : drain(model)) {
            ++replies;
            for (std::size_t i = 0; i < kBlockSize; ++i) {
                if (reply[1 + i] != image[at + i])
                    wrongAt.push_back(at + i);
            }
        }
    }
    // A silent loader leaves wrongAt empty because nothing was compared. The number of replies is
    // what tells this apart from a good verify.
    QCOMPARE(replies, fault == Fault::Silent ? std::size_t{0} : kProgBlocks);
    // The flash was found correct above, so bad-verify changes what a READ returns and not what is
    // stored.
    if (fault == Fault::BadVerify)
        QCOMPARE(wrongAt, std::vector<std::size_t>{kWeakCell});
    else
        QVERIFY(wrongAt.empty());
}

void TestControllerModel::readyReport() {
    const SimReport ready = ControllerModel().readyReport();
    QCOMPARE(ready[0], std::uint8_t{0x00});
    QCOMPARE(ready[2], std::uint8_t{3}); // payload byte 1
    QVERIFY(!isEcho(ready));
}

void TestControllerModel::readySchedule() {
    using namespace std::chrono_literals;
    // The arguments are the delay before the first report, the period and the pause after an
    // output report. Times are passed in, so no real waiting is needed. From t0 reports are due at
    // 300 and 500 ms; the output at 600 moves the next from 700 to 1100.
    ReadySchedule schedule(300ms, 200ms, 500ms);
    const ReadySchedule::Clock::time_point t0{};
    schedule.start(t0);
    QVERIFY(!schedule.takeIfDue(t0 + 299ms));
    QVERIFY(schedule.takeIfDue(t0 + 300ms));
    QVERIFY(!schedule.takeIfDue(t0 + 499ms));
    QVERIFY(schedule.takeIfDue(t0 + 500ms));
    // Held back after an output report.
    schedule.holdAfterOutput(t0 + 600ms);
    QVERIFY(!schedule.takeIfDue(t0 + 1099ms));
    QVERIFY(schedule.takeIfDue(t0 + 1100ms));
    // A host that read nothing for seconds gets one report now, not a backlog.
    QVERIFY(schedule.takeIfDue(t0 + 5000ms));
    QVERIFY(!schedule.takeIfDue(t0 + 5001ms));
    // The next due time counts from the late take, 5000 + 200 = 5200, and not from the old plan,
    // which would have had many reports overdue.
    QCOMPARE(schedule.nextDue(), t0 + 5200ms);
}

QTEST_APPLESS_MAIN(TestControllerModel)
#include "tst_controller_model.moc"
