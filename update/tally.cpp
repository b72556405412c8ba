/*
 * Counts one finished unit: the total and the one counter matching its outcome go up together.
 */
#include "update/tally.h"

namespace quelmar::update {

void Tally::add(Outcome outcome) {
    ++units;
    // Without a default, an outcome lacking a case would raise only units, and the counters would
    // no longer add up.
    switch (outcome) {
    case Outcome::Ok:
        ++ok;
        break;
    case Outcome::UpToDate:
        ++upToDate;
        break;
    case Outcome::Failed:
        ++failed;
        break;
    case Outcome::NotBack:
        ++notBack;
        break;
    case Outcome::NoAccess:
        ++noAccess;
        break;
    case Outcome::KeepBlockMissing:
        ++keepBlockMissing;
        break;
    case Outcome::Busy:
        ++busy;
        break;
    }
}

} // namespace quelmar::update
