/*
 * Keeps a list of recent files and mirrors it as tagged actions in an owner menu, rebuilt by
 * RefreshList whenever the list, the caption style or the menu changes. The list is loaded from
 * the registry path when one is set, else from an ini path built from the ini filename and the
 * application's path, and is saved the same way on destruction. A click maps the action's place in
 * the menu back to a list index: a file that still exists moves to the top and is reported by
 * OnMenuClick, while a vanished one is reported or announced and then dropped.
 */
#include "mainwindow/RecentFilesMenu.h"

#include "Prompter.h"
#include "RegistryStore.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMetaMethod>

namespace {
const char *const TagProperty = "mruTag";

// An action without the property reads as 0 and so never matches the tag, which keeps rebuilds and
// clicks away from the owner menu's other items.
bool isOurs(const QAction *action) { return action->property(TagProperty).toInt() == RecentFilesMenu::MenuTag; }
}  // namespace

RecentFilesMenu::RecentFilesMenu(QObject *owner) : QObject(owner)
{
    setObjectName("MRU");
}

RecentFilesMenu::~RecentFilesMenu()
{
    // Saving is best effort: a store that cannot be written must not stop the shutdown.
    SaveFiles();
}

void RecentFilesMenu::LoadFiles()
{
    // A registry path, when set, wins over the ini file.
    if (!fRegPath.isEmpty())
        fFileList.LoadFromRegistry(RegistryStore::instance(), fRegPath);
    else
        fFileList.LoadFromIni(IniPath());
    RefreshList();
}

void RecentFilesMenu::SaveFiles()
{
    if (!fRegPath.isEmpty()) {
        RegistryStore &store = RegistryStore::instance();
        // The store is flushed only after the list was written to it.
        if (fFileList.SaveToRegistry(store, fRegPath))
            store.flush();
    } else {
        fFileList.SaveToIni(IniPath());
    }
}

QString RecentFilesMenu::IniPath() const
{
    return RecentFiles::IniFilePath(fIniFilename, QCoreApplication::applicationFilePath());
}

void RecentFilesMenu::AddFile(const QString &FileName)
{
    // Recorded even before a menu is attached, so files reopened at start-up are not lost.
    if (fFileList.Add(FileName))
        RefreshList();
}

void RecentFilesMenu::RefreshList()
{
    // Null when no menu was set or the menu has been destroyed; the list is still kept and shown
    // once a menu is attached.
    QMenu *menu = fOwnerMenuItem;
    if (!menu)
        return;
    const QList<QAction *> existing = menu->actions();
    // Works on a copy of the action list, so removing actions does not disturb the walk.
    for (auto it = existing.crbegin(); it != existing.crend(); ++it)
        if (isOurs(*it)) {
            menu->removeAction(*it);
            delete *it;
        }
    // An empty list leaves no separators behind either.
    if (fFileList.Count() == 0)
        return;

    const auto isSeparator = [](const QAction *a) { return a->isSeparator() || a->text() == "-"; };
    const auto insertAt = [menu](int index, QAction *action) {
        const QList<QAction *> items = menu->actions();
        menu->insertAction(index < items.size() ? items[index] : nullptr, action);
    };
    const auto separator = [menu]() {
        auto *a = new QAction(menu);
        a->setSeparator(true);
        a->setProperty(TagProperty, MenuTag);
        return a;
    };

    // The position is clamped to the menu's size: position 5 in a menu of 3 actions inserts at the
    // end (3).
    int i = std::min(fMenuPosition, int(menu->actions().size()));
    // A separator goes before the entries only when the item above is not already one; an action
    // titled "-" counts as a separator.
    if (i > 0 && !isSeparator(menu->actions()[i - 1]))
        insertAt(i++, separator());
    for (int k = 0; k < fFileList.Count(); ++k) {
        auto *item = new QAction(RecentFiles::MenuCaption(k, fFileList.Files()[k], fShowFullPath), menu);
        item->setProperty(TagProperty, MenuTag);
        // The item is captured so DoClick knows which entry was chosen.
        connect(item, &QAction::triggered, this, [this, item] { DoClick(item); });
        insertAt(i++, item);
    }
    // A trailing separator is added only when other items follow the entries.
    if (i < menu->actions().size() && !isSeparator(menu->actions()[i]))
        insertAt(i, separator());
}

bool RecentFilesMenu::isConnected(void (RecentFilesMenu::*signal)(QObject *, const QString &)) const
{
    return isSignalConnected(QMetaMethod::fromSignal(signal));
}

void RecentFilesMenu::DoClick(QAction *Sender)
{
    // Entries are created with the menu as their parent, so the parent gives back the menu.
    auto *menu = Sender ? qobject_cast<QMenu *>(Sender->parent()) : nullptr;
    // With no OnMenuClick listener a click does nothing: the entry is neither moved nor removed.
    if (!menu || !isConnected(&RecentFilesMenu::OnMenuClick))
        return;
    const QList<QAction *> items = menu->actions();
    int first = -1;
    for (int i = 0; i < items.size() && first < 0; ++i)
        if (isOurs(items[i]))
            first = i;
    if (first < 0)
        return;
    // If the first tagged item is a separator at 4 and the clicked action is at 6, then k = 6 - 4
    // - 1 = 1, the second file.
    int k = int(items.indexOf(Sender)) - first;
    if (items[first]->isSeparator())
        --k;
    if (k < 0 || k >= fFileList.Count())
        return;

    const QString path = fFileList.Files()[k];
    if (QFileInfo::exists(path)) {
        // The first entry is already on top, so no rebuild is needed.
        if (k > 0) {
            fFileList.MoveToTop(k);
            RefreshList();
        }
        emit OnMenuClick(Sender, path);
        return;
    }
    if (isConnected(&RecentFilesMenu::OnFileNotExist))
        emit OnFileNotExist(Sender, path);
    else
        showMessage("The file ...\n\"" + path + "\"\nno longer exists.");
    // The entry is dropped whether it was reported by signal or by message.
    fFileList.RemoveAt(k);
    RefreshList();
}

void RecentFilesMenu::SetMaxFiles(unsigned Value)
{
    // Rebuilds only when the list reports a change.
    if (fFileList.SetMaxFiles(Value))
        RefreshList();
}

void RecentFilesMenu::SetShowFullPath(bool Value)
{
    if (Value == fShowFullPath)
        return;
    fShowFullPath = Value;
    RefreshList();
}

void RecentFilesMenu::SetOwnerMenuItem(QMenu *Value)
{
    fOwnerMenuItem = Value;
    RefreshList();
}

void RecentFilesMenu::SetIniFile(const QString &Value)
{
    fIniFilename = Value;
    // Loads from the ini file only while no registry path overrides it.
    if (fRegPath.isEmpty())
        LoadFiles();
}

void RecentFilesMenu::SetRegPath(const QString &Path)
{
    fRegPath = Path;
    LoadFiles();
}
