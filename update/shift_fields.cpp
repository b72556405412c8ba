#include "update/shift_fields.h"

#include <QList>

namespace quelmar::update {

QString shiftFieldProblem(const QString& value) {
    if (!value.isValidUtf16())
        return QStringLiteral("not valid text");
    const QList<uint> characters = value.toUcs4();
    if (characters.size() > kLongestShiftField)
        return QStringLiteral("longer than %1 characters").arg(kLongestShiftField);
    for (const uint c : characters) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return QStringLiteral("holds a control character (U+%1)")
                .arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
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
