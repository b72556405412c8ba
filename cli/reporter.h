// What the person or the line controller sees: on a terminal one line per
// controller redrawn in place; otherwise plain lines at each phase and every
// 10%; with --json one JSON object per line for every event; with --quiet the
// result lines only. Errors go to stderr as one sentence in every style.
// Output that cannot be written (a reader of stdout that went away) stops;
// the update behind it does not.
#pragma once

#include "update/firmware_image.h"
#include "update/gang_observer.h"
#include "update/tally.h"

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace quelmar::cli {

using update::Outcome;
using update::UnitResult;

enum class Style { Terminal, Plain, Json, Quiet };

// A run's results and how long it took.
struct RunTally {
    update::Tally results;
    double seconds = 0;
};

class Reporter {
public:
    Reporter(Style style, std::FILE* out = stdout, std::FILE* err = stderr);
    // Terminal when stdout is one (and TERM is not "dumb"), else Plain.
    static Style styleFor(bool json, bool quiet);

    Style style() const { return style_; }
    // The image the run writes, named by every "result" event.
    void setImage(const update::ImageInfo& image) { image_ = image; }

    void plugged(const std::string& port, const QString& mode, const QString& id);
    void claimed(const std::string& port, const QString& mode, const QString& id,
                 const QString& version);
    // `name`: keep block, erase, write, verify, reset, restart.
    void phase(const std::string& port, const QString& name);
    // `percent` of the whole update done; the seconds left are rounded.
    void progress(const std::string& port, int percent, double secondsLeft);
    void notice(const std::string& port, const QString& text);
    void cameBack(const std::string& port, const QString& version);
    void result(const UnitResult& result);
    void tally(const RunTally& run);
    // A line for people (not in --json or --quiet).
    void say(const QString& text);
    // One sentence on stderr; with --json also an "error" event.
    void error(const QString& sentence);

private:
    struct Live {
        std::string port;
        QString phase;
        int percent = 0;
        double secondsLeft = 0;
        int plainStep = -1; // last 10% step printed as a plain line
    };

    Live& live(const std::string& port);
    void drop(const std::string& port);
    void emitJson(const QString& event, const std::string& port, QJsonObject fields);
    void printAboveLive(const QString& line);
    void redraw(bool force);
    void clearLive();
    QString liveLine(const Live& l) const;
    void printLine(std::FILE* stream, const QString& line);
    // False for stdout once a write there has failed.
    bool writable(std::FILE* stream);

    Style style_;
    update::ImageInfo image_;
    std::FILE* out_;
    std::FILE* err_;
    std::vector<Live> lives_;
    int drawnLines_ = 0;
    bool outLost_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
};

} // namespace quelmar::cli
