// The program's icons take the first name of a list that the icon theme has. Names the theme
// lacks are ruled out from one listing of the theme's files, or of its cache where the loader
// trusts it, instead of a search per name; the choice must stay the one the loader itself makes.
#include "IDEIcons.h"
#include "IconCacheFile.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

class tst_IDEIcons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void choosesTheNameTheLoaderFinds_data();
    void choosesTheNameTheLoaderFinds();
    void followsAChangeOfTheme();
    void drawsOurOwnPicturesWhenShown();

private:
    void writeIcon(const QString &relativePath);
    void writeIndex(const QString &theme, const QString &inherits);
    // A cache listing the icons in the theme's "16x16/actions", written at the time given.
    void writeCache(const QString &theme, const QList<QByteArray> &icons, const QDateTime &written);
    // The first name of the list (or its "-symbolic" form) the theme loader finds, as the
    // program chose before it listed the theme's files.
    static QString loaderChoice(const QStringList &names);

    QTemporaryDir dir;
    QStringList savedSearchPaths, savedFallbackPaths;
    QString savedTheme, savedFallbackTheme;
};

void tst_IDEIcons::writeIcon(const QString &relativePath)
{
    const QString path = dir.path() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "PNG"));
}

void tst_IDEIcons::writeIndex(const QString &theme, const QString &inherits)
{
    QDir().mkpath(dir.path() + "/icons/" + theme);
    QFile index(dir.path() + "/icons/" + theme + "/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    QByteArray text = "[Icon Theme]\nName=" + theme.toUtf8() + "\n";
    if (!inherits.isEmpty())
        text += "Inherits=" + inherits.toUtf8() + "\n";
    text += "Directories=16x16/actions,scalable/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n\n"
            "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n";
    index.write(text);
}

void tst_IDEIcons::writeCache(const QString &theme, const QList<QByteArray> &icons, const QDateTime &written)
{
    QList<QPair<QByteArray, int>> entries;
    for (const QByteArray &icon : icons)
        entries << qMakePair(icon, 0);
    QFile cache(dir.path() + "/icons/" + theme + "/icon-theme.cache");
    QVERIFY(cache.open(QIODevice::WriteOnly));
    cache.write(iconCacheFile({"16x16/actions"}, entries));
    cache.flush();  // else closing writes it, and its time is then
    QVERIFY(cache.setFileTime(written, QFileDevice::FileModificationTime));
}

void tst_IDEIcons::initTestCase()
{
    savedSearchPaths = QIcon::themeSearchPaths();
    savedFallbackPaths = QIcon::fallbackSearchPaths();
    savedTheme = QIcon::themeName();
    savedFallbackTheme = QIcon::fallbackThemeName();

    writeIndex("house", "parent");
    writeIndex("parent", "");
    writeIndex("other", "");
    writeIndex("hicolor", "");
    writeIcon("icons/house/16x16/actions/edit-cut.png");
    writeIcon("icons/house/scalable/actions/pan-down-symbolic.png");  // only the symbolic form
    writeIcon("icons/house/16x16/actions/document.png");                // the short form of a name
    writeIcon("icons/parent/16x16/actions/edit-paste.png");              // inherited
    writeIcon("icons/other/16x16/actions/edit-copy.png");                // the fallback theme's
    writeIcon("icons/hicolor/16x16/actions/tavrin-chip.png");            // every theme's last resort
    writeIcon("pixmaps/fallback-picture.png");                           // in the fallback folder
    // The inherited theme's cache is current: the loader finds there what it lists, and nothing
    // else of that theme. The fallback theme's is older than its folder: the loader tests files.
    writeIcon("icons/parent/16x16/actions/edit-redo.png");
    writeIcon("icons/parent/16x16/actions/edit-find.png");               // a file the cache lacks
    writeCache("parent", {"edit-paste", "edit-redo"}, QDateTime::currentDateTime().addSecs(60));
    writeCache("other", {}, QDateTime::currentDateTime().addSecs(-3600));

    QIcon::setThemeSearchPaths({dir.path() + "/icons"});
    QIcon::setFallbackSearchPaths({dir.path() + "/pixmaps"});
    QIcon::setFallbackThemeName("other");
    QIcon::setThemeName("house");
}

void tst_IDEIcons::cleanupTestCase()
{
    QIcon::setThemeSearchPaths(savedSearchPaths);
    QIcon::setFallbackSearchPaths(savedFallbackPaths);
    QIcon::setFallbackThemeName(savedFallbackTheme);
    QIcon::setThemeName(savedTheme);
}

QString tst_IDEIcons::loaderChoice(const QStringList &names)
{
    for (const QString &name : names)
        for (const QString &form : {name, name + "-symbolic"})
            if (QIcon::hasThemeIcon(form))
                return form;
    return QString();
}

void tst_IDEIcons::choosesTheNameTheLoaderFinds_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("the first the theme has") << QStringList{"application-pdf", "edit-cut"} << "edit-cut";
    QTest::newRow("only its symbolic form") << QStringList{"pan-down", "edit-cut"} << "pan-down-symbolic";
    QTest::newRow("from the inherited theme") << QStringList{"format-text-plaintext", "edit-paste"} << "edit-paste";
    QTest::newRow("listed in a current cache") << QStringList{"edit-redo"} << "edit-redo";
    QTest::newRow("beside a current cache that lacks it") << QStringList{"edit-find", "edit-cut"} << "edit-cut";
    QTest::newRow("from the fallback theme") << QStringList{"edit-copy"} << "edit-copy";
    QTest::newRow("from hicolor") << QStringList{"tavrin-chip"} << "tavrin-chip";
    QTest::newRow("in the fallback folder") << QStringList{"fallback-picture"} << "fallback-picture";
    QTest::newRow("none of them") << QStringList{"object-select", "document-edit-x"} << "";
}

void tst_IDEIcons::choosesTheNameTheLoaderFinds()
{
    QFETCH(QStringList, names);
    QFETCH(QString, chosen);
    // The fixture's expectation is the loader's own, so a case shows what the loader does here.
    QCOMPARE(loaderChoice(names), chosen);
    const QIcon icon = ideIcon(names);
    QCOMPARE(icon.isNull(), chosen.isEmpty());
    QCOMPARE(icon.name(), chosen);
    // A name whose short form the theme has ("document" for "document-new") is the loader's to
    // decide, whatever it decides.
    QCOMPARE(ideIcon({"document-new"}).name(), loaderChoice({"document-new"}));
}

void tst_IDEIcons::followsAChangeOfTheme()
{
    QCOMPARE(ideIcon({"edit-cut", "edit-copy"}).name(), QString("edit-cut"));
    QIcon::setThemeName("other");
    QCOMPARE(ideIcon({"edit-cut", "edit-copy"}).name(), QString("edit-copy"));
    QIcon::setThemeName("house");
    QCOMPARE(ideIcon({"edit-cut", "edit-copy"}).name(), QString("edit-cut"));
}

void tst_IDEIcons::drawsOurOwnPicturesWhenShown()
{
    QList<qreal> drawn;
    const QIcon icon = drawnIcon([&drawn](QPainter &p, qreal side) {
        drawn << side;
        p.fillRect(QRectF(0, 0, side, side), QColor(200, 40, 40));
    });
    QVERIFY(drawn.isEmpty());  // nothing until shown
    const QImage picture = icon.pixmap(QSize(20, 20)).toImage();
    QCOMPARE(picture.size(), QSize(20, 20));
    QCOMPARE(QColor(picture.pixel(10, 10)), QColor(200, 40, 40));
    icon.pixmap(QSize(20, 20));
    QCOMPARE(drawn, QList<qreal>{20});  // each size once
    // The disabled form is the style's.
    const QPixmap disabled = icon.pixmap(QSize(20, 20), QIcon::Disabled);
    QStyleOption option;
    option.palette = QApplication::palette();
    const QImage expected =
        QApplication::style()->generatedIconPixmap(QIcon::Disabled, icon.pixmap(QSize(20, 20)), &option).toImage();
    QCOMPARE(disabled.toImage(), expected);
    QCOMPARE(drawn, QList<qreal>{20});
}

QTEST_MAIN(tst_IDEIcons)
#include "tst_IDEIcons.moc"
