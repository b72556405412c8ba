// The language is read from the locale variables as gettext reads them, and
// a test catalogue is taken only by the rules of a file a user names.
#include "launch/engine_words.h"
#include "launch/translations.h"
#include "update/result_record.h"
#include "update/trace_record.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace quelmar;

Q_DECLARE_METATYPE(QStringList)

class TestLanguageChoice : public QObject {
    Q_OBJECT

private slots:
    void asked_data() {
        QTest::addColumn<QString>("variables"); // NAME=VALUE;...
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("nothing set") << "" << QStringList{};
        QTest::newRow("C") << "LANG=C" << QStringList{};
        QTest::newRow("C.UTF-8") << "LANG=C.UTF-8" << QStringList{};
        QTest::newRow("POSIX") << "LC_ALL=POSIX;LANG=de_DE.UTF-8" << QStringList{};
        QTest::newRow("LANGUAGE under C is ignored") << "LANGUAGE=de;LANG=C" << QStringList{};
        QTest::newRow("LANGUAGE alone is ignored") << "LANGUAGE=de" << QStringList{};
        QTest::newRow("LANG") << "LANG=de_AT.UTF-8" << QStringList{"de_AT", "de"};
        QTest::newRow("LC_MESSAGES before LANG")
            << "LC_MESSAGES=es_MX.UTF-8;LANG=de_DE.UTF-8" << QStringList{"es_MX", "es"};
        QTest::newRow("LC_ALL before both")
            << "LC_ALL=vi_VN;LC_MESSAGES=es_MX;LANG=de_DE" << QStringList{"vi_VN", "vi"};
        QTest::newRow("LANGUAGE list first")
            << "LANGUAGE=vi:de_CH;LANG=es_ES.UTF-8" << QStringList{"vi", "de_CH", "de"};
        QTest::newRow("modifier dropped") << "LANG=de_DE.UTF-8@euro" << QStringList{"de_DE", "de"};
        QTest::newRow("Simplified Chinese") << "LANG=zh_CN.UTF-8" << QStringList{"zh_CN"};
        QTest::newRow("bare zh") << "LANGUAGE=zh;LANG=en_US.UTF-8" << QStringList{"zh_CN"};
        QTest::newRow("Singapore") << "LANG=zh_SG.UTF-8" << QStringList{"zh_CN"};
        QTest::newRow("Traditional Chinese is not Simplified")
            << "LANG=zh_TW.UTF-8" << QStringList{"zh_TW"};
        QTest::newRow("no path in a name")
            << "LANGUAGE=../../etc/x:/tmp/y:de;LANG=en_US" << QStringList{"de"};
        QTest::newRow("empty entries skipped") << "LANGUAGE=::es:;LANG=de_DE" << QStringList{"es"};
    }

    void asked() {
        QFETCH(QString, variables);
        QFETCH(QStringList, asked);
        QMap<QString, QString> env;
        for (const QString& pair : variables.split(u';', Qt::SkipEmptyParts))
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        QCOMPARE(launch::languagesAsked(
                     [&env](const char* name) { return env.value(QString::fromLatin1(name)); }),
                 asked);
    }

    void chosen() {
        const auto has = [](const QString& l) {
            return l == u"de" || l == u"zh_CN";
        };
        QCOMPARE(launch::languageChosen({"vi", "de_AT", "de"}, has), QStringLiteral("de"));
        // English asked before German: English.
        QCOMPARE(launch::languageChosen({"en", "de"}, has), QString());
        QCOMPARE(launch::languageChosen({"en_GB", "de"}, has), QString());
        QCOMPARE(launch::languageChosen({"zh_TW"}, has), QString());
        QCOMPARE(launch::languageChosen({}, has), QString());
    }

    // A test catalogue that is a link, or not a catalogue, is not taken: the
    // programs stay in English.
    void testCatalogueBounded() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile bogus(dir.filePath(QStringLiteral("not-a-catalogue.qm")));
        QVERIFY(bogus.open(QIODevice::WriteOnly));
        bogus.write("not a catalogue");
        bogus.close();
        QVERIFY(::symlink(qPrintable(bogus.fileName()),
                          qPrintable(dir.filePath(QStringLiteral("quelmar_xx.qm")))) == 0);
        QVERIFY(QFile::copy(bogus.fileName(), dir.filePath(QStringLiteral("quelmar_yy.qm"))));
        qputenv(launch::kTestCataloguesVariable, dir.path().toUtf8());
        qputenv("LANG", "en_US.UTF-8");
        for (const char* language : {"xx", "yy"}) {
            qputenv("LANGUAGE", language);
            const launch::Translations t;
            QVERIFY2(t.language().isEmpty(), language);
        }
        // A relative folder is no folder of catalogues.
        qputenv(launch::kTestCataloguesVariable, "relative");
        const launch::Translations t;
        QVERIFY(t.language().isEmpty());
        qunsetenv(launch::kTestCataloguesVariable);
    }

    // Without a catalogue the engine's words read as the engine writes them.
    void engineWordsInEnglish() {
        using update::Problem;
        for (int p = 0; p <= static_cast<int>(Problem::Busy); ++p) {
            update::PhaseResult cause;
            cause.problem = static_cast<Problem>(p);
            cause.count = 3;
            QCOMPARE(launch::reasonShown(cause), QString::fromStdString(update::reasonOf(cause)));
            cause.detail = "disk full";
            QCOMPARE(launch::reasonShown(cause), QString::fromStdString(update::reasonOf(cause)));
        }
        for (int p = 0; p <= static_cast<int>(update::Phase::Dump); ++p)
            QCOMPARE(launch::phaseShown(static_cast<update::Phase>(p)),
                     update::phaseWord(static_cast<update::Phase>(p)));
        for (int o = 0; o <= static_cast<int>(update::Outcome::Busy); ++o)
            QCOMPARE(launch::outcomeShown(static_cast<update::Outcome>(o)),
                     update::outcomeWord(static_cast<update::Outcome>(o)));
    }
};

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_language_choice.moc"
