#include "update/results_file.h"

#include "update/keep_block_journal.h"
#include "update/result_record.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <string>
#include <utility>

namespace quelmar::update {

namespace {

// Whether the file's last byte is not a line's end.
bool endsInsideALine(int fd) {
    char last = '\n';
    return core::readLastByte(fd, last) && last != '\n';
}

} // namespace

QJsonObject resultsRecord(const UnitResult& result, const QDateTime& time,
                          const ResultsContext& context) {
    QJsonObject record{{QStringLiteral("time"), time.toUTC().toString(Qt::ISODateWithMs)},
                       {QStringLiteral("port"), QString::fromStdString(result.port)}};
    const QJsonObject fields = resultFields(result);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        record.insert(it.key(), it.value());
    if (!result.serial.isEmpty())
        record.insert(QStringLiteral("serial"), result.serial);
    record = withImage(std::move(record), context.image);
    record.insert(QStringLiteral("host"), context.host);
    record.insert(QStringLiteral("program"), context.program);
    return record;
}

QString defaultResultsPath(const QDate& day) {
    return KeepBlockJournal::defaultDirectory() + QStringLiteral("/results-") +
           day.toString(Qt::ISODate) + QStringLiteral(".jsonl");
}

bool ResultsFile::open(const QString& path, QString& error, bool makeFolder) {
    if (makeFolder) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            error = QStringLiteral("cannot create the folder %1").arg(folder);
            return false;
        }
    }
    std::string reason;
    core::WriteFile file =
        core::openRegularForWriting(path.toStdString(), core::OpenMode::Append, reason);
    if (!file.isOpen()) {
        error = QString::fromStdString(reason);
        return false;
    }
    file_ = std::move(file);
    path_ = path;
    tornTail_ = endsInsideALine(file_.fd());
    return true;
}

bool ResultsFile::append(const QJsonObject& record, QString& error) {
    if (!file_.isOpen()) {
        error = QStringLiteral("the results file is not open");
        return false;
    }
    QByteArray line;
    // The fragment a crash left stays its own, unparseable line.
    if (tornTail_)
        line += '\n';
    line += QJsonDocument(record).toJson(QJsonDocument::Compact);
    line += '\n';
    // One write on an O_APPEND file: the line lands whole at the end, even
    // beside another writer. Only a nearly full disk takes part of it; the
    // rest is then tried once more, which tells why it does not fit.
    std::size_t written = 0;
    std::string reason;
    if (!core::writeWhole(file_.fd(), line.constData(), static_cast<std::size_t>(line.size()),
                          reason, &written)) {
        // A part landed: the next record must not join it.
        if (written > 0)
            tornTail_ = true;
        error = QString::fromStdString(reason);
        return false;
    }
    tornTail_ = false;
    if (!core::syncToDisk(file_.fd(), reason)) {
        error = QString::fromStdString(reason);
        return false;
    }
    return true;
}

} // namespace quelmar::update
