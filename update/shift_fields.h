// The operator, lot and work order a station's shift runs under: typed by
// a person, so bounded and checked before any record carries them, and only
// ever written as JSON strings (never into a path or a command).
#pragma once

#include <QJsonObject>
#include <QString>

namespace quelmar::update {

// Long enough for a name or an order number, short enough for a record line.
inline constexpr qsizetype kLongestShiftField = 64;

struct ShiftFields {
    QString operatorName; // empty: not set
    QString lot;
    QString workOrder;

    bool operator==(const ShiftFields&) const = default;
};

// What is wrong with a value as a field; the station words it. A field is at
// most kLongestShiftField characters of valid text with no control or
// formatting character (a line break, a tab, a direction override). An
// empty value is fine: the field is then not set.
struct ShiftFieldProblem {
    enum class Kind { None, NotText, TooLong, ControlCharacter };
    Kind kind = Kind::None;
    char32_t character = 0; // the first control character, for ControlCharacter

    bool operator==(const ShiftFieldProblem&) const = default;
};

ShiftFieldProblem shiftFieldProblem(const QString& value);

// The fields as records carry them: operator, lot and work_order, each only
// when set.
void addShiftFields(QJsonObject& record, const ShiftFields& fields);

} // namespace quelmar::update
