// Where the udev rules are found, and how the program is taken to be
// installed when they are not, on a folder tree of the test's own.
#include "devicelink/udev_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using quelmar::devicelink::findUdevRules;
using quelmar::devicelink::UdevRules;
using quelmar::devicelink::UdevRulesPlaces;

class TestUdevRulesFound : public QObject {
    Q_OBJECT
private slots:
    void theRulesAndThePackageAreFound_data();
    void theRulesAndThePackageAreFound();
};

void TestUdevRulesFound::theRulesAndThePackageAreFound_data() {
    QTest::addColumn<QStringList>("files"); // made under the tree
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("found");
    QTest::newRow("source build, none")
        << QStringList{} << int(UdevRules::State::NotInstalled) << QString();
    QTest::newRow("packaged") << QStringList{"usr/lib/udev/rules.d/60-quelmar-d115.rules",
                                             "dpkg/quelmar-d115.list"}
                              << int(UdevRules::State::InPlace)
                              << "usr/lib/udev/rules.d/60-quelmar-d115.rules";
    QTest::newRow("the administrator's first")
        << QStringList{"usr/lib/udev/rules.d/60-quelmar-d115.rules",
                       "etc/udev/rules.d/60-quelmar-d115.rules"}
        << int(UdevRules::State::InPlace) << "etc/udev/rules.d/60-quelmar-d115.rules";
    QTest::newRow("packaged, rules deleted") << QStringList{"dpkg/quelmar-d115.list"}
                                             << int(UdevRules::State::PackageMissing) << QString();
    QTest::newRow("another rules file only") << QStringList{"etc/udev/rules.d/70-other.rules"}
                                             << int(UdevRules::State::NotInstalled) << QString();
}

void TestUdevRulesFound::theRulesAndThePackageAreFound() {
    QFETCH(QStringList, files);
    QFETCH(int, state);
    QFETCH(QString, found);
    QTemporaryDir root;
    for (const QString& name : files) {
        const QString path = root.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder by the rules' name is no rules file.
    QVERIFY(QDir().mkpath(root.filePath("usr/local/lib/udev/rules.d/60-quelmar-d115.rules")));
    UdevRulesPlaces places;
    places.folders = {root.filePath("etc/udev/rules.d").toStdString(),
                      root.filePath("usr/lib/udev/rules.d").toStdString(),
                      root.filePath("usr/local/lib/udev/rules.d").toStdString()};
    places.packageList = root.filePath("dpkg/quelmar-d115.list").toStdString();
    const UdevRules rules = findUdevRules(places);
    QCOMPARE(int(rules.state), state);
    QCOMPARE(QString::fromStdString(rules.file), found.isEmpty() ? found : root.filePath(found));
}

QTEST_GUILESS_MAIN(TestUdevRulesFound)
#include "tst_udev_rules_found.moc"
