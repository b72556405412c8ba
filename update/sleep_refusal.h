// Why sleep and shutdown could not be held off, as facts a front end words.
#pragma once

#include <QString>

namespace quelmar::update {

struct SleepRefusal {
    enum class Kind {
        NoSystemBus, // no connection to the system bus at all
        Refused,     // the bus or logind answered the request with an error
    };
    Kind kind = Kind::NoSystemBus;
    // The bus's own error, as it gave it: its name
    // ("org.freedesktop.DBus.Error.ServiceUnknown") and its message. Either
    // may be empty.
    QString errorName;
    QString errorMessage;
};

} // namespace quelmar::update
