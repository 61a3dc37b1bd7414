/*
 * Keeps recent file names newest first, together with a storage path and a full-path display flag,
 * and reports menu picks through its signal.
 */
#pragma once
// The recent-files list, shown as numbered items under a menu item.
#include <QObject>
#include <QStringList>

class QMenu;

class TMostRecentFiles : public QObject {
    Q_OBJECT
public:
    explicit TMostRecentFiles(QObject *owner = nullptr) : QObject(owner) { setObjectName("MRU"); }

    void SetRegPath(const QString &Path) { fRegPath = Path; }
    void SetShowFullPath(bool Value) { fShowFullPath = Value; }
    // Removing before prepending keeps each name only once: adding b to [a, b, c] gives [b, a, c].
    void AddFile(const QString &FileName)
    {
        fFileList.removeAll(FileName);
        fFileList.prepend(FileName);
    }
    const QStringList &Files() const { return fFileList; }

signals:
    void OnMenuClick(QObject *Sender, const QString &Filename);

private:
    QString fRegPath;
    bool fShowFullPath = false;
    QStringList fFileList;
};
