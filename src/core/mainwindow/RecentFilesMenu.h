#pragma once
// The recent-files menu: keeps the recent list (RecentFiles), shows it as numbered items of a
// menu, reports a click on an entry, drops entries whose files are gone, and stores the list
// in the registry (or an ini file) when it is destroyed.
#include "mainwindow/RecentFiles.h"

#include <QAction>
#include <QPointer>


#include <QMenu>

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    // Marks the menu items this component owns among the menu's others.
    static constexpr int MenuTag = 0x0BAD1DEA;

    explicit RecentFilesMenu(QObject *owner = nullptr);
    ~RecentFilesMenu() override;  // saves the list

    // Records the file as the most recent one and rebuilds the menu.
    void AddFile(const QString &FileName);
    // Rebuilds this component's items in the owner menu.
    void RefreshList();
    const QStringList &Files() const { return fFileList.Files(); }

    int MaxFiles() const { return fFileList.MaxFiles(); }
    void SetMaxFiles(unsigned Value);
    bool ShowFullPath() const { return fShowFullPath; }
    void SetShowFullPath(bool Value);
    QMenu *OwnerMenuItem() const { return fOwnerMenuItem; }
    // Items already placed in a previous owner menu stay there.
    void SetOwnerMenuItem(QMenu *Value);
    int MenuPosition() const { return fMenuPosition; }
    void SetMenuPosition(int Value) { fMenuPosition = Value; }
    QString IniFile() const { return fIniFilename; }
    void SetIniFile(const QString &Value);  // loads from it while no registry path is set
    QString RegPath() const { return fRegPath; }
    void SetRegPath(const QString &Path);  // loads at once

signals:
    void OnMenuClick(QObject *Sender, const QString &Filename);
    // When nothing is connected, a vanished file is reported in a message instead.
    void OnFileNotExist(QObject *Sender, const QString &Filename);

private:
    void LoadFiles();
    void SaveFiles();
    QString IniPath() const;
    void DoClick(QAction *Sender);
    bool isConnected(void (RecentFilesMenu::*signal)(QObject *, const QString &)) const;

    RecentFiles fFileList;
    int fMenuPosition = 0;
    QPointer<QMenu> fOwnerMenuItem;
    QString fIniFilename;
    QString fRegPath;
    bool fShowFullPath = false;
};
