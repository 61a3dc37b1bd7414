// The recent-files menu on real menus: the items it places, clicks on existing and vanished
// files, and the list it leaves in the registry when it goes.
#include "mainwindow/RecentFilesMenu.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
const QString Key = "\\software\\WexTools\\TavrinNewIDE\\Recent";

// Flattens the menu into one string per action, with a separator written as "-", so a whole menu
// layout can be checked in a single QCOMPARE against a string list.
QStringList texts(const QMenu &menu)
{
    QStringList out;
    for (const QAction *a : menu.actions())
        out << (a->isSeparator() ? QString("-") : a->text());
    return out;
}
}  // namespace

// Each test gets a fresh TestEnvironment, a reset RegistryStore and a new prompter from init, so
// no recent list or message carries over from one test to the next.
class tst_RecentFilesMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Records every message the component shows, so a test can tell whether a click asked the user
    // anything.
    std::unique_ptr<ScriptedPrompter> prompter;

    // Writes a real file under p/ and returns its path, for clicks that must find the file on
    // disk; bare paths such as "/a.bas" only fill the list.
    QString file(const QString &name) { return env->writeFile("p/" + name, "x"); }
    // Builds a component stored under Key, showing full paths, attached to the given menu; the
    // caller owns it, and destroying it is what stores the list.
    std::unique_ptr<RecentFilesMenu> made(QMenu *menu)
    {
        auto mru = std::make_unique<RecentFilesMenu>();
        mru->SetRegPath(Key);
        mru->SetShowFullPath(true);
        mru->SetOwnerMenuItem(menu);
        return mru;
    }

private slots:
    // The environment comes first, then the store is reset and the prompter made; cleanup undoes
    // these steps in reverse order.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        RegistryStore::resetInstance();
        prompter = std::make_unique<ScriptedPrompter>();
    }
    void cleanup()
    {
        prompter.reset();
        RegistryStore::resetInstance();
        env.reset();
    }

    // Entries carry an accelerator number with the newest first; with no other items in the menu
    // there is nothing to set them off, so no separator appears.
    void entriesFillAnEmptyMenuWithoutSeparators()
    {
        QMenu menu;
        auto mru = made(&menu);
        mru->AddFile("/home/u/a.bas");
        mru->AddFile("/home/u/b.bas");
        QCOMPARE(texts(menu), QStringList({"&1  /home/u/b.bas", "&2  /home/u/a.bas"}));
        // Switching full paths off relabels the existing items at once, with no RefreshList call.
        mru->SetShowFullPath(false);
        QCOMPARE(texts(menu), QStringList({"&1  b.bas", "&2  a.bas"}));
    }

    void entriesAmongOtherItemsAreSetOffBySeparatorsAndRebuiltInPlace()
    {
        QMenu menu;
        menu.addAction("Open Project");
        menu.addAction("Close");
        auto mru = made(&menu);
        // Position 1 puts the block after the first item, framed by separators on both sides.
        mru->SetMenuPosition(1);
        mru->AddFile("/a.bas");
        QCOMPARE(texts(menu), QStringList({"Open Project", "-", "&1  /a.bas", "-", "Close"}));
        // A second AddFile rebuilds the block in the same place instead of adding a second block.
        mru->AddFile("/b.bas");
        QCOMPARE(texts(menu), QStringList({"Open Project", "-", "&1  /b.bas", "&2  /a.bas", "-", "Close"}));
        // A position past the end appends, with one separator before the entries.
        mru->SetMenuPosition(99);
        // This rebuild moves the block to the new position set just above.
        mru->RefreshList();
        // Now that the block is last, Close loses the separator that came before it.
        QCOMPARE(texts(menu), QStringList({"Open Project", "Close", "-", "&1  /b.bas", "&2  /a.bas"}));
    }

    // Files added before any menu is attached are shown once one is; full paths were never
    // switched on here, so the item shows the bare file name.
    void filesOpenedBeforeAnyMenuIsAttachedAreKept()
    {
        auto mru = std::make_unique<RecentFilesMenu>();
        mru->SetRegPath(Key);
        mru->AddFile("/reopened.bas");
        QMenu menu;
        mru->SetOwnerMenuItem(&menu);
        QCOMPARE(texts(menu), QStringList{"&1  reopened.bas"});
    }

    void clickOnAnEntryMovesItUpThenReports()
    {
        const QString a = file("a.bas"), b = file("b.bas"), c = file("c.bas");
        QMenu menu;
        auto mru = made(&menu);
        for (const QString &f : {a, b, c})
            mru->AddFile(f);
        // The spy records (action, file name) for each OnMenuClick; the lambda connected further
        // down runs inside the same emission.
        QSignalSpy clicks(mru.get(), &RecentFilesMenu::OnMenuClick);

        // Entry 1: reported, the menu keeps its items.
        QAction *first = menu.actions()[0];
        first->trigger();
        QCOMPARE(clicks.size(), 1);
        // Entry 1 is c, the file added last.
        QCOMPARE(clicks[0][1].toString(), c);
        QCOMPARE(clicks[0][0].value<QObject *>(), first);
        // The clicked action is the same object after the click, so clicking the top entry did not
        // rebuild the menu.
        QCOMPARE(menu.actions()[0], first);

        // Entry 3: first moved to the top and the menu rebuilt, then reported.
        QString textAtClick;
        // Connected after the spy, so it reads the menu's first item at the moment the signal
        // fires; this proves the rebuild happened before the report.
        connect(mru.get(), &RecentFilesMenu::OnMenuClick, this, [&] { textAtClick = menu.actions()[0]->text(); });
        menu.actions()[2]->trigger();
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks[1][1].toString(), a);
        QCOMPARE(textAtClick, "&1  " + a);
        // Clicking a moves it to the top and the other two keep their order: a, c, b.
        QCOMPARE(mru->Files(), QStringList({a, c, b}));
        QVERIFY(prompter->messages().isEmpty());
    }

    void clickOnAVanishedFileReportsAndDropsIt()
    {
        const QString kept = file("kept.bas");
        // Only the path is built and no file is written, so gone.bas does not exist.
        const QString gone = env->root() + "/p/gone.bas";
        QMenu menu;
        auto mru = made(&menu);
        mru->AddFile(kept);
        mru->AddFile(gone);
        QSignalSpy clicks(mru.get(), &RecentFilesMenu::OnMenuClick);

        // gone was added last, so it is entry 1.
        menu.actions()[0]->trigger();
        QCOMPARE(prompter->messages(), QStringList{"The file ...\n\"" + gone + "\"\nno longer exists."});
        // The click is not reported, and the entry is dropped from both the list and the menu.
        QCOMPARE(clicks.size(), 0);
        QCOMPARE(mru->Files(), QStringList{kept});
        QCOMPARE(texts(menu), QStringList{"&1  " + kept});

        // With a handler for vanished files, it is told instead of the user.
        mru->AddFile(gone);
        // With OnFileNotExist connected, the component signals instead of asking; the message
        // count stays at 1 from the first click, and the entry is still dropped.
        QSignalSpy missing(mru.get(), &RecentFilesMenu::OnFileNotExist);
        menu.actions()[0]->trigger();
        QCOMPARE(missing.size(), 1);
        QCOMPARE(missing[0][1].toString(), gone);
        QCOMPARE(prompter->messages().size(), 1);
        QCOMPARE(mru->Files(), QStringList{kept});
    }

    // No OnMenuClick connection: even a vanished file gives no message and stays in the list.
    void withoutAClickHandlerAClickDoesNothing()
    {
        QMenu menu;
        auto mru = made(&menu);
        mru->AddFile(env->root() + "/p/gone.bas");
        menu.actions()[0]->trigger();
        QVERIFY(prompter->messages().isEmpty());
        QCOMPARE(mru->Files().size(), 1);
    }

    // The inner block destroys the component, which writes the list; five files go in but four are
    // stored, MRU1 the newest (/a/5.bas) down to MRU4 (/a/2.bas), so /a/1.bas falls off.
    void theListIsStoredWhenTheComponentGoesAndLoadedByTheNext()
    {
        {
            QMenu menu;
            auto mru = made(&menu);
            for (int i = 1; i <= 5; ++i)
                mru->AddFile(QString("/a/%1.bas").arg(i));
        }
        // Read straight from the file under the config home, not through the shared instance, to
        // prove the list reached disk.
        RegistryStore onDisk(env->configHome() + "/TavrinStudio/user.reg");
        QCOMPARE(onDisk.valueNames(Key), QStringList({"MRU1", "MRU2", "MRU3", "MRU4"}));
        QCOMPARE(onDisk.readString(Key, "MRU1").value_or(""), "/a/5.bas");
        QCOMPARE(onDisk.readString(Key, "MRU4").value_or(""), "/a/2.bas");

        // Reset so the next component reads from a freshly loaded store.
        RegistryStore::resetInstance();
        RecentFilesMenu next;
        next.SetRegPath(Key);
        // SetRegPath alone loads the stored list, newest first, in the stored order.
        QCOMPARE(next.Files(), QStringList({"/a/5.bas", "/a/4.bas", "/a/3.bas", "/a/2.bas"}));
    }

    // The component does not own its menu: destroying the menu clears OwnerMenuItem, and a later
    // AddFile still records the file.
    void aMenuThatGoesAwayIsForgotten()
    {
        auto menu = std::make_unique<QMenu>();
        auto mru = made(menu.get());
        menu.reset();
        QCOMPARE(mru->OwnerMenuItem(), nullptr);
        mru->AddFile("/after.bas");
        QCOMPARE(mru->Files(), QStringList{"/after.bas"});
    }
};

QTEST_MAIN(tst_RecentFilesMenu)
#include "tst_RecentFilesMenu.moc"
