#pragma once
// What is wrong with the access keys of a menu: a visible item without one, or one that another
// visible item of the same menu has too. Each menu is shown while it is looked at, so a menu that
// fills itself as it opens is seen filled; its submenus are looked at in turn.
#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QStringList>

// A menu item's text as the menu shows it: the access key's "&" left out, "&&" shown as "&".
inline QString shownText(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

inline QStringList accessKeyFaults(const QList<QAction *> &items, const QString &path)
{
    QStringList faults;
    QMap<int, QString> owners;  // key, the item that has it
    for (QAction *item : items) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QString name = path + " > " + item->iconText();
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        if (key.isEmpty())
            faults << name + ": no access key";
        else if (owners.contains(key[0].toCombined()))
            faults << name + ": its key is also " + owners.value(key[0].toCombined()) + "'s";
        else
            owners.insert(key[0].toCombined(), item->iconText());
    }
    return faults;
}

inline QStringList accessKeyFaults(QMenu *menu, const QString &path)
{
    menu->popup(QPoint(0, 0));
    QStringList faults = accessKeyFaults(menu->actions(), path);
    for (QAction *item : menu->actions())
        if (item->menu() && item->isVisible())
            faults << accessKeyFaults(item->menu(), path + " > " + item->iconText());
    menu->hide();
    return faults;
}
