#include "update/shift_fields.h"

#include <QList>

namespace quelmar::update {

ShiftFieldProblem shiftFieldProblem(const QString& value) {
    using Kind = ShiftFieldProblem::Kind;
    if (!value.isValidUtf16())
        return {Kind::NotText};
    const QList<uint> characters = value.toUcs4();
    if (characters.size() > kLongestShiftField)
        return {Kind::TooLong};
    for (const uint c : characters) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return {Kind::ControlCharacter, c};
    }
    return {};
}

void addShiftFields(QJsonObject& record, const ShiftFields& fields) {
    if (!fields.operatorName.isEmpty())
        record.insert(QStringLiteral("operator"), fields.operatorName);
    if (!fields.lot.isEmpty())
        record.insert(QStringLiteral("lot"), fields.lot);
    if (!fields.workOrder.isEmpty())
        record.insert(QStringLiteral("work_order"), fields.workOrder);
}

} // namespace quelmar::update
