#include "line_pace.h"

#include "core/firmware_layout.h"
#include "core/timing.h"
#include "simulator/line_record.h"
#include "simulator/sim_backend.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <chrono>

#include <cstdio>
#include <map>
#include <optional>

namespace quelmar::bench {

namespace {

using Ms = std::optional<long long>;

// What the trace shows of one controller's round on its port.
struct Round {
    sim::LineUnit unit;
    long long arrived = 0;
    Ms claimed, askedLoader, loaderUp, loaderClaimed, result, reset, normalUp, claimedBack, letGo,
        takenAway, claimGivenUp, next;
    bool resultOk = false;
    // Refused, it goes at its own pace: the host has nothing to attend to.
    bool attended() const { return claimed || claimGivenUp || unit.refusesOpen; }
};

// Ticks outside the data and the verify: the keep block's two READs (until
// two replies agree) and WRITE's, before its echo.
constexpr int kOtherTicks = 3;

// As the engine divides them: whole milliseconds.
std::chrono::milliseconds tickOf(const sim::Scenario& line) {
    return timing::kTick / line.speed;
}
std::chrono::milliseconds eraseOf(const sim::Scenario& line) {
    return timing::kEraseTicks * (timing::kEraseTick / line.speed);
}

struct Timings {
    double notice, restart, update, takeAway, gap;
};

Timings timingsOf(const sim::Scenario& line) {
    const sim::SimTiming t = sim::scaled(sim::SimTiming{}, line.speed);
    const auto ms = [](auto d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    return {ms(t.noticeDelay), ms(t.restartDelay),
            ms(eraseOf(line) + (kOtherTicks + 2 * static_cast<int>(kProgBlocks)) * tickOf(line)),
            ms(sim::kLineTakeAway / line.speed),
            ms(std::chrono::milliseconds(line.gapMs) / line.speed)};
}

// "3A51:D115@0-3" -> port and product ID.
bool splitWho(const QByteArray& who, QByteArray& port, QByteArray& productId) {
    const int at = who.indexOf('@');
    const int colon = who.indexOf(':');
    if (at < 0 || colon < 0)
        return false;
    port = who.mid(at + 1);
    productId = who.mid(colon + 1, at - colon - 1);
    return true;
}

class Reader {
public:
    void line(const QByteArray& text) {
        if (const auto event = sim::parseLineEvent(text.toStdString())) {
            simEvent(*event);
            return;
        }
        const QList<QByteArray> words = text.split(' ');
        if (words.size() < 3)
            return;
        QByteArray port, pid;
        if (!splitWho(words[2], port, pid))
            return;
        const auto it = current_.find(port.toStdString());
        if (it == current_.end())
            return;
        hostLine(rounds_[it->second], words, pid == "B115");
    }

    std::map<std::string, std::vector<Round>> byPort() const {
        std::map<std::string, std::vector<Round>> ports;
        for (const auto& [port, index] : order_)
            ports[port].push_back(rounds_[index]);
        return ports;
    }

private:
    void simEvent(const sim::LineEvent& e) {
        if (e.kind == sim::LineEventKind::Arrive) {
            if (const auto it = current_.find(e.port); it != current_.end())
                rounds_[it->second].next = e.ms;
            Round r;
            r.unit = e.unit;
            r.arrived = e.ms;
            current_[e.port] = rounds_.size();
            order_.emplace_back(e.port, rounds_.size());
            rounds_.push_back(r);
            return;
        }
        const auto it = current_.find(e.port);
        if (it == current_.end())
            return;
        Round& r = rounds_[it->second];
        switch (e.kind) {
        case sim::LineEventKind::Loader:
            r.loaderUp = r.loaderUp.value_or(e.ms);
            break;
        case sim::LineEventKind::Normal:
            r.normalUp = r.normalUp.value_or(e.ms);
            break;
        case sim::LineEventKind::Away:
            r.takenAway = r.takenAway.value_or(e.ms);
            break;
        default:
            break;
        }
    }

    static void hostLine(Round& r, const QList<QByteArray>& w, bool loader) {
        const long long ms = w[0].toLongLong();
        const QByteArray& kind = w[1];
        if (kind == "CLAIM" && !loader) {
            if (!r.claimed)
                r.claimed = ms;
            else if (r.result && !r.claimedBack)
                r.claimedBack = ms;
        } else if (kind == "CLAIM" && loader && !r.loaderClaimed) {
            r.loaderClaimed = ms;
        } else if (kind == "STR" && !loader && w.size() > 3 && w[3] == "254" && !r.askedLoader) {
            r.askedLoader = ms;
        } else if (kind == "RESULT" && !r.result) {
            r.result = ms;
            r.resultOk = w.size() > 3 && w[3] == "ok";
        } else if (kind == "OUT" && loader && r.result && !r.reset && w.size() > 7 &&
                   w[4] == "33" && w[5] == "CC" && w[6] == "55" && w[7] == "04") {
            r.reset = ms;
        } else if (kind == "RELEASE" && !loader && r.claimedBack && !r.letGo) {
            r.letGo = ms;
        } else if (kind == "FAIL" && !loader && !r.claimed && !r.claimGivenUp) {
            r.claimGivenUp = ms;
        }
    }

    std::vector<Round> rounds_;
    std::map<std::string, std::size_t> current_;
    std::vector<std::pair<std::string, std::size_t>> order_;
};

struct Sum {
    double total = 0;
    int count = 0;
    void add(double ms) {
        total += ms;
        ++count;
    }
    PaceStep step(std::string name, double idealMs) const {
        return {std::move(name), count, count ? total / count : 0, idealMs};
    }
};

} // namespace

double idealRoundSeconds(const sim::LineUnit& unit, const sim::Scenario& line) {
    const Timings t = timingsOf(line);
    const double tick = std::chrono::duration<double, std::milli>(tickOf(line)).count();
    const double erase = std::chrono::duration<double, std::milli>(eraseOf(line)).count();
    const double toLoader = t.notice + t.restart + t.notice;
    const int blocks = static_cast<int>(kProgBlocks);
    double ms = 0;
    if (unit.refusesOpen) {
        // The operator takes it away a glance after it appeared, whatever
        // the claim's retries (from the event loop, meanwhile) still try.
        ms = t.takeAway + t.gap;
    } else if (unit.fault == sim::Fault::UnplugWrite) {
        // It drops off as its last data report goes out, before that one's tick.
        ms = toLoader + erase + (kOtherTicks + sim::kDataReportsBeforeVanish - 1) * tick + t.gap;
    } else if (unit.fault == sim::Fault::BadVerify) {
        const int verified = static_cast<int>((sim::kWeakCell - kProgStart) / kBlockSize) + 1;
        ms = toLoader + erase + (kOtherTicks + blocks + verified) * tick + t.takeAway + t.gap;
    } else {
        ms = toLoader + t.update + t.restart + t.notice + t.takeAway + t.gap;
    }
    return ms / 1000.0;
}

LinePace linePace(const std::vector<QString>& paths, const sim::Scenario& line) {
    Reader reader;
    for (const QString& path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd())
            reader.line(f.readLine().trimmed());
    }
    const Timings t = timingsOf(line);
    constexpr int kSteps = 11;
    std::array<Sum, kSteps> steps;
    std::map<std::string, Sum> rounds;
    std::map<std::string, double> roundIdeal;
    Sum refused;
    LinePace pace;
    for (const auto& [port, list] : reader.byPort()) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Round& r = list[i];
            if (r.unit.refusesOpen && r.claimGivenUp)
                refused.add(static_cast<double>(*r.claimGivenUp - r.arrived));
            // A round ends when the next controller arrives; the first of a
            // port was there at start, and one the host no longer attended
            // (after the stop) is no round of the line's.
            if (i == 0 || !r.next || i + 1 >= list.size() || !r.attended() ||
                !list[i + 1].attended())
                continue;
            const double roundMs = static_cast<double>(*r.next - r.arrived);
            const double ideal = idealRoundSeconds(r.unit, line) * 1000.0;
            const std::string word(sim::faultWord(r.unit));
            rounds[word].add(roundMs);
            roundIdeal[word] = ideal;
            ++pace.steadyRounds;
            pace.steadySeconds += roundMs / 1000.0;
            pace.steadyIdealSeconds += ideal / 1000.0;
            const std::array<Ms, kSteps + 1> at{
                r.arrived, r.claimed,  r.askedLoader, r.loaderUp, r.loaderClaimed, r.result,
                r.reset,   r.normalUp, r.claimedBack, r.letGo,    r.takenAway,     r.next};
            const bool whole = word == "none" && r.resultOk &&
                               std::all_of(at.begin(), at.end(), [](const Ms& m) { return !!m; });
            if (!whole)
                continue;
            for (int s = 0; s < kSteps; ++s)
                steps[s].add(static_cast<double>(*at[s + 1] - *at[s]));
        }
    }
    const std::array<std::pair<const char*, double>, kSteps> named{{
        {"arrival to claimed (noticing a new unit)", t.notice},
        {"claimed to asked into its loader (version read)", 0},
        {"asked to loader on the bus (its restart)", t.restart},
        {"loader on the bus to claimed (noticing it)", t.notice},
        {"loader claimed to RESULT (the paced update)", t.update},
        {"RESULT to RESET", 0},
        {"RESET to normal mode on the bus (its restart)", t.restart},
        {"normal mode on the bus to claimed (noticing it)", t.notice},
        {"claimed back to let go (version read)", 0},
        {"let go to taken away (the operator's glance)", t.takeAway},
        {"taken away to the next arrival (the gap)", t.gap},
    }};
    for (int s = 0; s < kSteps; ++s)
        pace.healthy.push_back(steps[s].step(named[s].first, named[s].second));
    for (const auto& [word, sum] : rounds)
        pace.rounds.push_back(sum.step(word, roundIdeal[word]));
    pace.refusedClaim = refused.step("refused: arrival to the claim given up", t.takeAway);
    return pace;
}

void printLinePace(const LinePace& pace) {
    std::printf("  where the time goes (from the trace; ms, mean over units):\n");
    double roundIdeal = 0;
    for (const PaceStep& s : pace.healthy)
        roundIdeal += s.idealMs;
    for (const PaceStep& s : pace.healthy)
        std::printf("    %-52s %6d units %9.1f ideal %8.1f over %7.2f (%.2f%% of a round)\n",
                    s.name.c_str(), s.units, s.meanMs, s.idealMs, s.meanMs - s.idealMs,
                    roundIdeal > 0 ? 100.0 * (s.meanMs - s.idealMs) / roundIdeal : 0.0);
    for (const PaceStep& s : pace.rounds)
        std::printf("    round of a unit given %-29s %6d units %9.1f ideal %8.1f over %7.2f\n",
                    s.name.c_str(), s.units, s.meanMs, s.idealMs, s.meanMs - s.idealMs);
    std::printf("    %-52s %6d units %9.1f (the operator takes it away at %.0f)\n",
                pace.refusedClaim.name.c_str(), pace.refusedClaim.units, pace.refusedClaim.meanMs,
                pace.refusedClaim.idealMs);
    std::printf("  steady pace (every round but each port's first and those after the stop): "
                "%d rounds, %.1f s against %.1f s ideal: ratio %.4f\n",
                pace.steadyRounds, pace.steadySeconds, pace.steadyIdealSeconds,
                pace.steadySeconds > 0 ? pace.steadyIdealSeconds / pace.steadySeconds : 0.0);
}

} // namespace quelmar::bench
