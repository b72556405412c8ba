// The operator's language, chosen once at start from the locale variables
// the way gettext reads them, and installed for the program's own words and
// Qt's. English needs nothing: with no catalogue the sources' texts stand,
// byte for byte.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTranslator;

namespace quelmar::launch {

using EnvLookup = std::function<QString(const char*)>;

// The catalogue names asked for, best first ("de", "zh_CN"; "en" stands for
// English and ends the search). LANGUAGE, a colon list, counts only when the
// locale (LC_ALL, else LC_MESSAGES, else LANG) is set and is not C or POSIX.
// Codesets and modifiers are dropped; an entry that is no locale name is
// skipped, so a name never carries a path.
QStringList languagesAsked(const EnvLookup& env);

// The first name asked for that `has` a catalogue, or empty for English.
QString languageChosen(const QStringList& asked, const std::function<bool(const QString&)>& has);

// The variable only tests set: a folder of further catalogues (a
// pseudo-translation), searched before the built-in ones.
inline constexpr char kTestCataloguesVariable[] = "QUELMAR_D115_TEST_TRANSLATIONS";

class Translations {
public:
    // Chooses the language from the process's environment and loads its
    // catalogues; installs nothing yet.
    Translations();
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Onto the application object of the moment (one must exist).
    void install() const;
    void uninstall() const;
    // Empty for English.
    QString language() const { return language_; }

private:
    QString language_;
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
    QByteArray ownBytes_; // a test catalogue's bytes, which the translator reads in place
};

} // namespace quelmar::launch
