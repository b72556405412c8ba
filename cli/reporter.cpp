#include "cli/reporter.h"

#include "cli/terminal_text.h"

#include "core/timing.h"
#include "launch/engine_words.h"
#include "update/progress.h"
#include "update/result_record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace quelmar::cli {

namespace {

constexpr int kBarWidth = 24;
constexpr auto kRedrawInterval = timing::kProgressRedraw;

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The lines for people carry local time, the JSON events UTC with milliseconds.
QString localTime() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString qport(const std::string& port) {
    return QString::fromStdString(port);
}

// Keeps the number of columns in a result line the same when a version is not known.
QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

Reporter::Reporter(Style style, std::FILE* out, std::FILE* err)
    : style_(style), out_(out), err_(err) {}

// --json wins over --quiet. Bars need stdout to be a terminal and TERM to be something other than
// "dumb"; an unset TERM does not rule them out.
Style Reporter::styleFor(bool json, bool quiet) {
    if (json)
        return Style::Json;
    if (quiet)
        return Style::Quiet;
    const char* term = std::getenv("TERM");
    const bool dumb = term && std::strcmp(term, "dumb") == 0;
    return isatty(STDOUT_FILENO) && !dumb ? Style::Terminal : Style::Plain;
}

// Only out_ is tracked; another stream, such as err_, is always tried. outLost_ is not reset once
// set.
bool Reporter::writable(std::FILE* stream) {
    if (stream != out_)
        return true;
    // Once a write to stdout failed, nothing more goes there: a reader that
    // went away does not come back, and a half line is all it would get.
    if (!outLost_ && std::ferror(stream))
        outLost_ = true;
    return !outLost_;
}

void Reporter::printLine(std::FILE* stream, const QString& line) {
    if (!writable(stream))
        return;
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    // Output is buffered, so a failure may show only at the flush. Asking again here records it at
    // once, and not at the next line.
    writable(stream);
}

// The common fields are inserted last and would replace a field of the same name. QJsonObject
// sorts its keys, so readers must go by name, not position. Events about no single controller pass
// an empty port and get no "port" field.
void Reporter::emitJson(const QString& event, const std::string& port, QJsonObject fields) {
    fields.insert(QStringLiteral("event"), event);
    fields.insert(QStringLiteral("time"), now());
    if (!port.empty())
        fields.insert(QStringLiteral("port"), qport(port));
    printLine(out_, QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)));
}

// Finds the port's entry or adds one at the end, so bars keep the order in which the ports came.
// Use the reference at once: adding or dropping an entry may make it invalid.
Reporter::Live& Reporter::live(const std::string& port) {
    const auto it =
        std::find_if(lives_.begin(), lives_.end(), [&](const Live& l) { return l.port == port; });
    if (it != lives_.end())
        return *it;
    lives_.push_back(Live{port, {}, 0, 0, -1});
    return lives_.back();
}

void Reporter::drop(const std::string& port) {
    std::erase_if(lives_, [&](const Live& l) { return l.port == port; });
}

QString Reporter::liveLine(const Live& l) const {
    const int filled = l.percent * kBarWidth / 100;
    const QString bar = QString(filled, QChar('#')) + QString(kBarWidth - filled, QChar('.'));
    QString line = QStringLiteral("%1  %2 [%3] %4%")
                       .arg(qport(l.port).leftJustified(8), l.phase.leftJustified(10), bar)
                       .arg(l.percent, 3);
    if (l.percent > 0 && l.percent < 100)
        line += QCoreApplication::translate("cli/reporter", "  %1 s left")
                    .arg(update::wholeSeconds(l.secondsLeft));
    return line;
}

// For each line drawn, moves the cursor up one and erases that line. This holds only while the
// cursor stands just below the bars, so anything printed to the terminal must call this first. The
// count goes back to 0, which makes a second call harmless.
void Reporter::clearLive() {
    if (!writable(out_)) {
        drawnLines_ = 0;
        return;
    }
    for (int i = 0; i < drawnLines_; ++i)
        std::fputs("\033[1A\r\033[2K", out_);
    drawnLines_ = 0;
}

void Reporter::redraw(bool force) {
    if (style_ != Style::Terminal)
        return;
    const auto t = std::chrono::steady_clock::now();
    // A draw skipped for coming too soon loses nothing: the values are in lives_, and the next
    // draw shows them.
    if ((!force && t - lastDraw_ < kRedrawInterval) || !writable(out_))
        return;
    lastDraw_ = t;
    clearLive();
    for (const Live& l : lives_) {
        const QByteArray bytes = liveLine(l).toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out_);
        std::fputc('\n', out_);
    }
    // Must match the lines just written, or the next clearLive() would erase too few or too many.
    drawnLines_ = static_cast<int>(lives_.size());
    std::fflush(out_);
}

// In the other styles no bars are drawn, and this is just printLine().
void Reporter::printAboveLive(const QString& line) {
    if (style_ == Style::Terminal)
        clearLive();
    printLine(out_, line);
    redraw(true);
}

void Reporter::plugged(const std::string& port, const QString& mode, const QString& id) {
    if (style_ == Style::Json)
        emitJson(QStringLiteral("plugged"), port,
                 {{QStringLiteral("mode"), mode}, {QStringLiteral("id"), id}});
}

void Reporter::claimed(const std::string& port, const QString& mode, const QString& id,
                       const QString& version) {
    switch (style_) {
    case Style::Json: {
        QJsonObject fields{{QStringLiteral("mode"), mode}, {QStringLiteral("id"), id}};
        if (!version.isEmpty())
            fields.insert(QStringLiteral("version"), version);
        emitJson(QStringLiteral("claimed"), port, fields);
        break;
    }
    case Style::Plain:
    case Style::Terminal:
        printAboveLive(QCoreApplication::translate("cli/reporter", "%1: %2 controller %3%4")
                           .arg(qport(port), mode, id,
                                version.isEmpty()
                                    ? QString()
                                    : QCoreApplication::translate("cli/reporter", ", firmware %1")
                                          .arg(printable(version))));
        break;
    case Style::Quiet:
        break;
    }
}

void Reporter::phase(const std::string& port, const QString& name) {
    switch (style_) {
    case Style::Json:
        emitJson(QStringLiteral("phase"), port, {{QStringLiteral("phase"), name}});
        break;
    case Style::Plain: {
        // Keeps the name because the progress lines that follow print it.
        Live& l = live(port);
        l.phase = name;
        printLine(out_, QStringLiteral("%1: %2").arg(qport(port), name));
        break;
    }
    case Style::Terminal:
        live(port).phase = name;
        // Forced, so that a new phase shows at once and not after the redraw interval.
        redraw(true);
        break;
    case Style::Quiet:
        break;
    }
}

void Reporter::progress(const std::string& port, int percent, double secondsLeft) {
    switch (style_) {
    case Style::Json:
        emitJson(QStringLiteral("progress"), port,
                 {{QStringLiteral("percent"), percent},
                  {QStringLiteral("seconds_left"), update::wholeSeconds(secondsLeft)}});
        break;
    case Style::Plain: {
        Live& l = live(port);
        l.percent = percent;
        const int step = percent / 10;
        if (step > l.plainStep) {
            l.plainStep = step;
            if (step > 0)
                printLine(out_, QCoreApplication::translate("cli/reporter", "%1: %2 %3%, %4 s left")
                                    .arg(qport(port), l.phase)
                                    .arg(step * 10)
                                    .arg(update::wholeSeconds(secondsLeft)));
        }
        break;
    }
    case Style::Terminal: {
        Live& l = live(port);
        l.percent = percent;
        l.secondsLeft = secondsLeft;
        redraw(false);
        break;
    }
    case Style::Quiet:
        break;
    }
}

void Reporter::notice(const std::string& port, const QString& text) {
    if (style_ == Style::Json)
        emitJson(QStringLiteral("notice"), port, {{QStringLiteral("text"), text}});
    else if (style_ != Style::Quiet)
        printAboveLive(QStringLiteral("%1: %2").arg(qport(port), text));
}

void Reporter::cameBack(const std::string& port, const QString& version) {
    if (style_ == Style::Json)
        emitJson(QStringLiteral("came-back"), port, {{QStringLiteral("version"), version}});
    else if (style_ != Style::Quiet)
        printAboveLive(
            QCoreApplication::translate("cli/reporter", "%1: back in normal mode with firmware %2")
                .arg(qport(port), printable(version)));
}

void Reporter::result(const UnitResult& r) {
    drop(r.port);
    if (style_ == Style::Json) {
        emitJson(QStringLiteral("result"), r.port,
                 update::withImage(update::resultFields(r), image_));
        return;
    }
    // time, port, old version, new version, result, seconds; then where an
    // old journal entry was set aside, which someone may want to look at.
    QString line = QStringLiteral("%1 %2 %3 -> %4 %5 %6 s")
                       .arg(localTime(), qport(r.port), orDash(printable(r.oldVersion)),
                            orDash(printable(r.newVersion)), launch::outcomeShown(r.outcome))
                       .arg(update::secondsText(r.seconds));
    if (!r.journalKeptAs.isEmpty())
        line += QCoreApplication::translate("cli/reporter", " (journal entry kept as %1)")
                    .arg(printable(r.journalKeptAs));
    printAboveLive(line);
}

void Reporter::tally(const RunTally& run) {
    if (style_ == Style::Quiet)
        return;
    const update::Tally& t = run.results;
    if (style_ == Style::Json) {
        emitJson(QStringLiteral("tally"), {},
                 {{QStringLiteral("units"), t.units},
                  {QStringLiteral("ok"), t.ok},
                  {QStringLiteral("up_to_date"), t.upToDate},
                  {QStringLiteral("failed"), t.failed},
                  {QStringLiteral("not_back"), t.notBack},
                  {QStringLiteral("no_access"), t.noAccess},
                  {QStringLiteral("keep_block_missing"), t.keepBlockMissing},
                  {QStringLiteral("busy"), t.busy},
                  {QStringLiteral("seconds"), update::secondsToTenth(run.seconds)}});
        return;
    }
    // Named only when it happened, so that a run without one reads as always.
    const QString missing =
        t.keepBlockMissing > 0
            ? QCoreApplication::translate("cli/reporter", ", %1 keep-block-missing")
                  .arg(t.keepBlockMissing)
            : QString();
    const QString busy = t.busy > 0
                             ? QCoreApplication::translate("cli/reporter", ", %1 busy").arg(t.busy)
                             : QString();
    printAboveLive(QCoreApplication::translate(
                       "cli/reporter",
                       "tally: %1 units: %2 ok, %3 up-to-date, %4 failed, %5 not-back, "
                       "%6 no-access%7 in %8 s")
                       .arg(t.units)
                       .arg(t.ok)
                       .arg(t.upToDate)
                       .arg(t.failed)
                       .arg(t.notBack)
                       .arg(t.noAccess)
                       .arg(missing + busy, update::secondsText(run.seconds)));
}

void Reporter::say(const QString& text) {
    if (style_ == Style::Plain || style_ == Style::Terminal)
        printAboveLive(text);
}

// The sentence goes to stderr in every style, and in JSON to stdout as an event as well.
void Reporter::error(const QString& sentence) {
    if (style_ == Style::Terminal) {
        clearLive();
        // stdout and stderr may share one terminal but not a buffer. Without this flush the erase
        // codes could arrive after the sentence and wipe it out.
        std::fflush(out_);
    }
    printLine(err_, sentence);
    if (style_ == Style::Json)
        emitJson(QStringLiteral("error"), {}, {{QStringLiteral("message"), sentence}});
    redraw(true);
}

} // namespace quelmar::cli
