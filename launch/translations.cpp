#include "launch/translations.h"

#include "core/safe_open.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::launch {

namespace {

// A catalogue is a few hundred kilobytes; anything much larger is no catalogue.
constexpr qint64 kLargestCatalogue = 8 * 1024 * 1024;

bool isCLocale(const QString& locale) {
    return locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           locale.startsWith(QLatin1String("C."));
}

// "de_AT.UTF-8@euro" -> "de_AT", "de"; Chinese names its script by territory:
// zh, zh_CN and zh_SG read Simplified Chinese, zh_TW, zh_HK and zh_MO do not.
QStringList candidatesOf(const QString& entry) {
    static const QRegularExpression name(QStringLiteral("^([a-z]{2,3})(?:_([A-Z]{2}))?$"));
    QString plain = entry;
    plain.truncate(plain.indexOf(QLatin1Char('@')) < 0 ? plain.size()
                                                       : plain.indexOf(QLatin1Char('@')));
    plain.truncate(plain.indexOf(QLatin1Char('.')) < 0 ? plain.size()
                                                       : plain.indexOf(QLatin1Char('.')));
    const QRegularExpressionMatch m = name.match(plain);
    if (!m.hasMatch())
        return {};
    const QString language = m.captured(1);
    const QString territory = m.captured(2);
    if (language == QLatin1String("zh")) {
        const bool traditional = territory == QLatin1String("TW") ||
                                 territory == QLatin1String("HK") ||
                                 territory == QLatin1String("MO");
        return {traditional ? plain : QStringLiteral("zh_CN")};
    }
    if (territory.isEmpty())
        return {language};
    return {plain, language};
}

QString builtInPath(const QString& language) {
    return QStringLiteral(":/quelmar-d115/translations/quelmar_%1.qm").arg(language);
}

// The folder of test catalogues, when set to an absolute path.
QString testFolder() {
    const char* folder = std::getenv(kTestCataloguesVariable);
    if (!folder || folder[0] != '/')
        return {};
    return QFile::decodeName(folder);
}

QString testPath(const QString& folder, const QString& language) {
    return folder + QStringLiteral("/quelmar_%1.qm").arg(language);
}

// A test catalogue by the rules of every file a user names: a regular file,
// no final link, and no larger than a catalogue is.
QByteArray readTestCatalogue(const QString& path) {
    std::string error;
    const core::ReadFile file =
        core::openRegularForReading(QFile::encodeName(path).toStdString(), error);
    struct stat st {};
    if (!file.isOpen() || fstat(file.fd(), &st) != 0 || st.st_size <= 0 ||
        st.st_size > kLargestCatalogue)
        return {};
    QByteArray bytes(static_cast<qsizetype>(st.st_size), '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::read(file.fd(), bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
        if (n <= 0)
            return {};
        got += n;
    }
    return bytes;
}

} // namespace

QStringList languagesAsked(const EnvLookup& env) {
    QString locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env(variable);
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || isCLocale(locale))
        return {};
    QStringList entries = env("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (entries.isEmpty())
        entries = {locale};
    QStringList asked;
    for (const QString& entry : entries) {
        for (const QString& candidate : candidatesOf(entry)) {
            if (!asked.contains(candidate))
                asked << candidate;
        }
    }
    return asked;
}

QString languageChosen(const QStringList& asked, const std::function<bool(const QString&)>& has) {
    for (const QString& language : asked) {
        if (language == QLatin1String("en") || language.startsWith(QLatin1String("en_")))
            return {};
        if (has(language))
            return language;
    }
    return {};
}

Translations::Translations() {
    const QString folder = testFolder();
    const QStringList asked =
        languagesAsked([](const char* name) { return QString::fromLocal8Bit(std::getenv(name)); });
    language_ = languageChosen(asked, [&folder](const QString& language) {
        return QFile::exists(builtInPath(language)) ||
               (!folder.isEmpty() && QFile::exists(testPath(folder, language)));
    });
    if (language_.isEmpty())
        return;
    own_ = std::make_unique<QTranslator>();
    bool loaded = false;
    if (!folder.isEmpty()) {
        ownBytes_ = readTestCatalogue(testPath(folder, language_));
        loaded = !ownBytes_.isEmpty() &&
                 own_->load(reinterpret_cast<const uchar*>(ownBytes_.constData()),
                            static_cast<int>(ownBytes_.size()));
    }
    if (!loaded && !own_->load(builtInPath(language_))) {
        own_.reset();
        language_.clear();
        return;
    }
    // Qt's own dialogs and the option parser's words, where Debian ships them.
    qt_ = std::make_unique<QTranslator>();
    if (!qt_->load(QStringLiteral("qtbase_") + language_,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qt_.reset();
}

Translations::~Translations() = default;

void Translations::install() const {
    if (qt_)
        QCoreApplication::installTranslator(qt_.get());
    if (own_)
        QCoreApplication::installTranslator(own_.get());
}

void Translations::uninstall() const {
    if (own_)
        QCoreApplication::removeTranslator(own_.get());
    if (qt_)
        QCoreApplication::removeTranslator(qt_.get());
}

} // namespace quelmar::launch
