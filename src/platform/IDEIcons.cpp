#include "IDEIcons.h"

#include "IconThemeCache.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>
#include <QStyle>
#include <QStyleOption>

#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The names of every icon file the theme loader could ever find: the caches of the themes that
// have one the loader trusts, and one listing of the files of the others. Asked for a name its
// theme lacks, the loader looks for the file in every folder of every size of the theme and of
// each theme it inherits, for the name and for each shorter name left by dropping a "-part"
// (thousands of failed file tests for one name, where a theme has no lookup cache). A name
// found in none of them is one the loader cannot find, so it is never asked.
class ThemeIconFiles {
public:
    // Folder levels below a theme's own folder that hold icons ("scalable/actions", "16x16/legacy",
    // "256x256@2/apps"); deeper folders, and links that loop, are not entered.
    static constexpr int ThemeDepth = 3;

    // Whether the loader may find an icon for the name: the name itself or a shorter form of it
    // is in a cache or among the files.
    bool mayHave(const QString &name)
    {
        if (fTheme != QIcon::themeName() || fFallbackTheme != QIcon::fallbackThemeName() ||
            fSearchPaths != QIcon::themeSearchPaths() || fFallbackPaths != QIcon::fallbackSearchPaths())
            build();
        const QByteArray file = QFile::encodeName(name);
        for (qsizetype length = file.size(); length > 0; length = file.lastIndexOf('-', length - 1)) {
            const QByteArray form = QByteArray::fromRawData(file.constData(), length);
            if (fNames.contains(form))
                return true;
            for (const std::unique_ptr<IconThemeCache> &cache : fCaches)
                if (cache->contains(form))
                    return true;
        }
        return false;
    }

private:
    void build()
    {
        fTheme = QIcon::themeName();
        fFallbackTheme = QIcon::fallbackThemeName();
        fSearchPaths = QIcon::themeSearchPaths();
        fFallbackPaths = QIcon::fallbackSearchPaths();
        fNames.clear();
        fCaches.clear();
        // The theme, the themes it inherits, the fallback theme and hicolor, which every theme
        // falls back to; each may have folders under several search paths.
        QStringList themes{fTheme, fFallbackTheme, QStringLiteral("hicolor")};
        for (qsizetype i = 0; i < themes.size(); ++i) {
            if (themes[i].isEmpty())
                continue;
            for (const QString &root : std::as_const(fSearchPaths)) {
                const QString folder = root + u'/' + themes[i];
                if (!QDir(folder).exists())
                    continue;
                for (const QString &parent : inherits(folder + QStringLiteral("/index.theme")))
                    if (!themes.contains(parent))
                        themes << parent;
                // Where the loader trusts the theme's cache, it finds exactly what the cache
                // lists, and a name is looked up there at once; a theme without one is listed.
                if (std::unique_ptr<IconThemeCache> cache = IconThemeCache::open(folder))
                    fCaches.push_back(std::move(cache));
                else
                    addFiles(folder, ThemeDepth);
            }
        }
        // Icons outside any theme, in the fallback folders.
        for (const QString &root : std::as_const(fFallbackPaths))
            addFiles(root, 0);
    }

    // The "Inherits" entry of a theme's index, read by hand: the index of a large theme lists
    // hundreds of folders, which a settings reader would parse in full. The entry belongs to the
    // "[Icon Theme]" section, so the reading ends with it (the folders' sections follow it).
    static QStringList inherits(const QString &indexFile)
    {
        QFile file(indexFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        bool inThemeSection = false;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith('[')) {
                if (inThemeSection)
                    return {};
                inThemeSection = line == "[Icon Theme]";
            } else if (inThemeSection && line.startsWith("Inherits=")) {
                QStringList parents;
                for (const QByteArray &parent : line.mid(9).split(','))
                    if (!parent.trimmed().isEmpty())
                        parents << QString::fromUtf8(parent.trimmed());
                return parents;
            }
        }
        return {};
    }

    // The files of a folder and, `depth` levels down, of its subfolders (a theme's folders are
    // its sizes and their kinds of icon). Read directly: a directory iterator that follows links
    // resolves every path it visits, component by component.
    void addFiles(const QString &folder, int depth)
    {
        if (folder.startsWith(u':')) {  // built into the program
            QDirIterator files(folder, QDir::Files, depth > 0 ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
            while (files.hasNext()) {
                files.next();
                addName(QFile::encodeName(files.fileName()));
            }
            return;
        }
        const QByteArray path = QFile::encodeName(folder);
        DIR *dir = opendir(path.constData());
        if (!dir)
            return;
        while (const dirent *entry = readdir(dir)) {
            const char *name = entry->d_name;
            if (name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])))
                continue;
            bool isFolder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat target;
                if (stat((path + '/' + name).constData(), &target) != 0)
                    continue;  // a link to nothing holds no icon
                isFolder = S_ISDIR(target.st_mode);
            }
            if (!isFolder)
                addName(QByteArray::fromRawData(name, qsizetype(strlen(name))));
            else if (depth > 0)
                addFiles(folder + u'/' + QFile::decodeName(name), depth - 1);
        }
        closedir(dir);
    }

    // The file's name without its extension. The same name recurs in every size of a theme, so
    // it is looked up before a copy is kept.
    void addName(const QByteArray &file)
    {
        const qsizetype dot = file.lastIndexOf('.');
        const QByteArray stem = QByteArray::fromRawData(file.constData(), dot > 0 ? dot : file.size());
        if (!fNames.contains(stem))
            fNames.insert(QByteArray(stem.constData(), stem.size()));
    }

    QString fTheme, fFallbackTheme;
    QStringList fSearchPaths, fFallbackPaths;
    QSet<QByteArray> fNames;  // file names as stored, without extension
    std::vector<std::unique_ptr<IconThemeCache>> fCaches;
};

bool hasThemeIcon(const QString &name)
{
    static ThemeIconFiles files;
    return files.mayHave(name) && QIcon::hasThemeIcon(name);
}

}  // namespace

QIcon ideIcon(const QStringList &names)
{
    for (const QString &name : names) {
        if (name.startsWith(':')) {
            if (QFile::exists(name))
                return QIcon(name);
            continue;
        }
        if (hasThemeIcon(name))
            return QIcon::fromTheme(name);
        if (hasThemeIcon(name + "-symbolic"))
            return QIcon::fromTheme(name + "-symbolic");
    }
    return QIcon();
}

void initIconTheme()
{
    QIcon::setFallbackThemeName("Adwaita");
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName("Adwaita");
}

namespace {

// Paints a picture of our own when it is first shown, at the size it is shown at: most of the
// pictures made at start-up (the explorers' item badges) are never shown in a session, and
// each size drawn with text would load a font.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(IconPainter paint) : fPaint(std::move(paint)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return QPixmap();
        const quint64 key = (quint64(side) << 8) | quint64(mode);
        if (const auto cached = fPixmaps.constFind(key); cached != fPixmaps.constEnd())
            return *cached;
        QPixmap picture;
        if (mode == QIcon::Normal) {
            picture = QPixmap(side, side);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            fPaint(p, side);
        } else {
            // Disabled and selected forms come from the style, as for every other icon.
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, pixmap(size, QIcon::Normal, state), &option);
        }
        fPixmaps.insert(key, picture);
        return picture;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {24, 24}, {32, 32}}; }
    QIconEngine *clone() const override { return new DrawnIconEngine(fPaint); }
    QString key() const override { return QStringLiteral("tavrin-drawn"); }

private:
    IconPainter fPaint;
    QHash<quint64, QPixmap> fPixmaps;
};

}  // namespace

QIcon drawnIcon(const IconPainter &paint) { return QIcon(new DrawnIconEngine(paint)); }

QIcon themedIcon(const QStringList &names, const IconPainter &fallback)
{
    const QIcon icon = ideIcon(names);
    return icon.isNull() ? drawnIcon(fallback) : icon;
}

void paintFolder(QPainter &p, qreal s, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(0.06 * s, 0.22 * s);
    path.lineTo(0.40 * s, 0.22 * s);
    path.lineTo(0.48 * s, 0.32 * s);
    path.lineTo(0.94 * s, 0.32 * s);
    path.lineTo(0.94 * s, 0.84 * s);
    path.lineTo(0.06 * s, 0.84 * s);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(160), qMax(1.0, s / 16)));
    p.setBrush(colour);
    p.drawPath(path);
}
