// Every character of a shipped language's words has a glyph in the font
// fontconfig picks for that language (Chinese needs a CJK font such as
// fonts-wqy-microhei, Vietnamese's stacked diacritics DejaVu or Noto), so no
// operator reads boxes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Every character of the translations in a catalogue source.
QSet<char32_t> charactersOf(const QString& tsPath) {
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<char32_t> found;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"translation") {
            for (const char32_t c : xml.readElementText().toUcs4())
                if (c > 0x20)
                    found.insert(c);
        }
    }
    return found;
}

// The file of the font fontconfig matches for text in `fcLanguage`.
QString fontFor(const QString& fcLanguage) {
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"),
                                             QStringLiteral("sans-serif:lang=%1").arg(fcLanguage)});
    if (!match.waitForFinished(30000))
        return {};
    return QString::fromLocal8Bit(match.readAllStandardOutput()).trimmed();
}

} // namespace

class TestTranslationFonts : public QObject {
    Q_OBJECT

private slots:
    void glyphs_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("fcLanguage");
        QTest::newRow("zh_CN") << "zh_CN"
                               << "zh-cn";
        QTest::newRow("vi") << "vi"
                            << "vi";
        QTest::newRow("de") << "de"
                            << "de";
        QTest::newRow("es") << "es"
                            << "es";
    }

    void glyphs() {
        QFETCH(QString, catalogue);
        QFETCH(QString, fcLanguage);
        const QSet<char32_t> characters =
            charactersOf(QStringLiteral(QUELMAR_TRANSLATIONS_DIR "/quelmar_%1.ts").arg(catalogue));
        QVERIFY(characters.size() > 30);
        const QString font = fontFor(fcLanguage);
        QVERIFY2(!font.isEmpty(), "fc-match (fontconfig) found no font");
        const QRawFont raw(font, 12);
        QVERIFY2(raw.isValid(), qPrintable(font));
        QString missing;
        for (const char32_t c : characters) {
            if (!raw.supportsCharacter(c))
                missing += QString::fromUcs4(&c, 1);
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 has no glyph for: %2").arg(font, missing)));
    }
};

QTEST_MAIN(TestTranslationFonts)
#include "tst_translation_fonts.moc"
