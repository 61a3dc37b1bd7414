// The search paths dialog on the real form: its list and ticks from the settings, the buttons
// each caller sees, Apply, Cancel, Add, Remove and Default.
#include "explorers/SearchPathsDialog.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <climits>
#include <memory>

// Each test writes a folder list and tick mask into fresh settings, published through IDESettings,
// and then makes a SearchPathsDialog, which reads both when constructed. execute shows the dialog
// through Execute on a temporary owner and runs the test's steps from a zero-delay timer inside
// the modal loop. When Execute returns, tests read the dialog's results: Apply, Default,
// CheckedPaths, Paths and TickedPaths. One dialog object can be executed several times, and later
// showings start from what earlier ones left in it.
class tst_SearchPathsDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Settings> settings;

    // The settings hold these folders and ticks when the dialog is made.
    std::unique_ptr<SearchPathsDialog> make(const QStringList &paths, int mask)
    {
        settings->SearchPathList() = paths;
        LibraryExplorerPreferences prefs = settings->LibExplrPrefs();
        prefs.CheckedPaths = mask;
        settings->SetLibExplrPrefs(prefs);
        // Made only after the settings are written, because the dialog takes its list and ticks
        // when constructed.
        return std::make_unique<SearchPathsDialog>();
    }
    static QList<bool> shownTicks(const SearchPathsDialog &d)
    {
        QList<bool> ticks;
        // One entry per row, true only for Qt::Checked; a partially checked row reads as false.
        for (int i = 0; i < d.lbxSearchPaths->count(); ++i)
            ticks << (d.lbxSearchPaths->item(i)->checkState() == Qt::Checked);
        return ticks;
    }
    static QStringList shownPaths(const SearchPathsDialog &d)
    {
        QStringList paths;
        for (int i = 0; i < d.lbxSearchPaths->count(); ++i)
            paths << d.lbxSearchPaths->item(i)->text();
        return paths;
    }
    static void tick(SearchPathsDialog &d, int row, bool on)
    {
        d.lbxSearchPaths->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static void clickRow(SearchPathsDialog &d, int row)
    {
        QListWidget *list = d.lbxSearchPaths;
        const QRect r = list->visualItemRect(list->item(row));
        // The click lands inside the row, well right of the tick box at its left end, so it
        // selects the row without toggling its tick.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center() + QPoint(r.width() / 4, 0));
    }
    // Shows the dialog as a caller does, does `whileShown` inside it, and returns Apply.
    static bool execute(SearchPathsDialog &d, bool allCtrls, const std::function<void()> &whileShown)
    {
        // A visible owner gives Execute a parent to centre on. It is local, so it lives until
        // Execute returns.
        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        // The timer fires inside Execute's modal loop. Because it is owned by d, it cannot outlive
        // the dialog.
        QTimer::singleShot(0, &d, [&] {
            whileShown();
            if (d.isVisible())
                d.reject();  // a step that forgot to close must not hang the test
        });
        // Execute returns true only when the dialog closed through Apply, as the tests below show.
        return d.Execute(&owner, allCtrls);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        // Reset before Settings is built on it, so no stored folders or ticks leak in from an
        // earlier test.
        RegistryStore::resetInstance();
        prompter = std::make_unique<ScriptedPrompter>();
        settings = std::make_unique<Settings>(RegistryStore::instance(), ScreenMetrics{});
        IDESettings = settings.get();
        prompter->asked.clear();
    }
    void cleanup()
    {
        IDESettings = nullptr;
        settings.reset();
        prompter.reset();
        RegistryStore::resetInstance();
        env.reset();
    }

    void takesTheFoldersAndTicksFromTheSettings()
    {
        // Mask 5 is binary 101, which ticks rows 0 and 2.
        auto d = make({"/a/", "/b/", "/c/"}, 5);
        QCOMPARE(d->objectName(), QString("fmSearchPaths"));
        QCOMPARE(d->windowTitle(), QString("Search Paths"));
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(shownPaths(*d), (QStringList{"/a/", "/b/", "/c/"}));
        QCOMPARE(shownTicks(*d), (QList<bool>{true, false, true}));
        QCOMPARE(d->CheckedPaths, 5);
        QVERIFY(!d->Apply);
        for (auto [button, caption, hint] :
             {std::tuple{d->btnRemoveSearchPath, "Remove", "Remove Highlighted Path"},
              std::tuple{d->btnAddSearchPath, "Add", "Add a new Path"},
              std::tuple{d->btnDefault, "Default", "Reset paths to their default values"},
              std::tuple{d->btnApply, "Apply", "Apply the changes"}}) {
            QCOMPARE(button->text(), QString(caption));
            QCOMPARE(button->toolTip(), QString(hint));
        }
    }

    void showsTheListButtonsOnlyToTheOptionsDialog()
    {
        auto d = make({"/a/"}, 1);
        // false is the explorer's way of calling the dialog, true the options dialog's.
        for (bool all : {false, true}) {
            execute(*d, all, [&] {
                QCOMPARE(d->btnAddSearchPath->isVisible(), all);
                QCOMPARE(d->btnRemoveSearchPath->isVisible(), all);
                QCOMPARE(d->btnDefault->isVisible(), all);
                QVERIFY(d->btnApply->isVisible());
                QVERIFY(d->btnCancel->isVisible());
            });
        }
    }

    void applyReturnsTheTicksAsAMask()
    {
        // Mask 1 ticks /a/. Unticking row 0 and ticking row 2 leaves only bit 2 set, so the mask
        // becomes 4.
        auto d = make({"/a/", "/b/", "/c/"}, 1);
        const bool applied = execute(*d, false, [&] {
            tick(*d, 0, false);
            tick(*d, 2, true);
            QVERIFY(d->btnApply->isEnabled());
            QTest::mouseClick(d->btnApply, Qt::LeftButton);
        });
        QVERIFY(applied);
        QVERIFY(d->Apply);
        QCOMPARE(d->CheckedPaths, 4);
        QCOMPARE(d->TickedPaths(), QStringList{"/c/"});
        QCOMPARE(settings->LibExplrPrefs().CheckedPaths, 1);  // callers store it, not the dialog
    }

    void cancelAndEscapeCloseWithoutApply()
    {
        auto d = make({"/a/"}, 1);
        // The same dialog is shown four times. Cancel and Esc after an earlier Apply each turn
        // Apply back to false, so the flag describes only the last showing.
        QVERIFY(execute(*d, true, [&] { QTest::mouseClick(d->btnApply, Qt::LeftButton); }));
        QVERIFY(!execute(*d, true, [&] { QTest::mouseClick(d->btnCancel, Qt::LeftButton); }));
        QVERIFY(!d->Apply);
        QVERIFY(execute(*d, true, [&] { QTest::mouseClick(d->btnApply, Qt::LeftButton); }));
        QVERIFY(!execute(*d, true, [&] { QTest::keyClick(d.get(), Qt::Key_Escape); }));
        QVERIFY(!d->Apply);
        QVERIFY(!d->Default);
    }

    void applyIsOfferedWhileAnyFolderIsTicked()
    {
        QStringList paths;
        for (int i = 0; i < 32; ++i)
            paths << QString("/f%1/").arg(i);
        // The 32nd folder's bit makes the stored value negative; it is still a ticked folder.
        auto d = make(paths, INT_MIN);
        execute(*d, false, [&] {
            QVERIFY(shownTicks(*d).at(31));
            QVERIFY(d->btnApply->isEnabled());
            tick(*d, 31, false);
            // Apply is enabled exactly while some row is ticked: clearing row 31 leaves none, and
            // ticking row 3 brings Apply back.
            QVERIFY(!d->btnApply->isEnabled());
            tick(*d, 3, true);
            QVERIFY(d->btnApply->isEnabled());
        });
    }

    void theThirtyThirdFolderSharesTheFirstOnesTick()
    {
        QStringList paths;
        for (int i = 0; i < 33; ++i)
            paths << QString("/f%1/").arg(i);
        // Mask 2 ticks row 1.
        auto d = make(paths, 2);
        QVERIFY(execute(*d, false, [&] {
            tick(*d, 32, true);
            QTest::mouseClick(d->btnApply, Qt::LeftButton);
        }));
        // Row 32 maps onto bit 0, so ticking it adds 1 to the mask: 2 becomes 3. The next showing
        // reads bit 0 for both row 0 and row 32.
        QCOMPARE(d->CheckedPaths, 3);
        execute(*d, false, [&] {
            const QList<bool> ticks = shownTicks(*d);
            QVERIFY(ticks.at(0));
            QVERIFY(ticks.at(1));
            QVERIFY(ticks.at(32));
        });
    }

    void addAppendsTheChosenFolderUnticked()
    {
        AppPreferences p = settings->Preferences();
        p.DefSourcePath = env->root() + "/src/";
        settings->SetPreferences(p);
        auto d = make({"/a/"}, 1);
        // Only one answer is scripted, so the second Add below gets none and adds nothing.
        prompter->answerFile(env->root() + "/libs");
        execute(*d, true, [&] {
            tick(*d, 0, false);
            QVERIFY(!d->btnApply->isEnabled());
            QTest::mouseClick(d->btnAddSearchPath, Qt::LeftButton);
            // The chosen folder gains a trailing slash and arrives unticked. Adding still enables
            // Apply although no row is ticked.
            QCOMPARE(shownPaths(*d), (QStringList{"/a/", env->root() + "/libs/"}));
            QCOMPARE(shownTicks(*d), (QList<bool>{false, false}));
            QVERIFY(d->btnApply->isEnabled());
            QTest::mouseClick(d->btnAddSearchPath, Qt::LeftButton);  // cancelled: nothing added
            QCOMPARE(d->lbxSearchPaths->count(), 2);
        });
        // Both presses asked for a folder, titled "Add Search Path".
        QCOMPARE(prompter->asked.size(), 2);
        QCOMPARE(prompter->asked[0].kind, QString("folder"));
        QCOMPARE(prompter->asked[0].text, QString("Add Search Path"));
    }

    void removeTakesTheTickAlongAndNeverEmptiesTheList()
    {
        // Mask 3 ticks /a/ and /b/.
        auto d = make({"/a/", "/b/", "/c/"}, 3);
        execute(*d, true, [&] {
            // Remove stays disabled until a row is selected, and again after a removal leaves
            // nothing selected.
            QVERIFY(!d->btnRemoveSearchPath->isEnabled());
            clickRow(*d, 0);
            QVERIFY(d->btnRemoveSearchPath->isEnabled());
            QTest::mouseClick(d->btnRemoveSearchPath, Qt::LeftButton);
            QCOMPARE(shownPaths(*d), (QStringList{"/b/", "/c/"}));
            QVERIFY(!d->btnRemoveSearchPath->isEnabled());
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        });
        // Shown again after Cancel: the removed folder's bit does not tick the one after it.
        execute(*d, true, [&] {
            QCOMPARE(shownPaths(*d), (QStringList{"/b/", "/c/"}));
            // Ticks shifted with the rows: unshifted, /b/ would read /a/'s bit 0 and /c/ would
            // read /b/'s bit 1, giving true, true.
            QCOMPARE(shownTicks(*d), (QList<bool>{true, false}));
            clickRow(*d, 1);
            QTest::mouseClick(d->btnRemoveSearchPath, Qt::LeftButton);
            QCOMPARE(shownPaths(*d), QStringList{"/b/"});
            clickRow(*d, 0);
            QTest::mouseClick(d->btnRemoveSearchPath, Qt::LeftButton);
            // Removing the only remaining row is refused, so /b/ stays.
            QCOMPARE(shownPaths(*d), QStringList{"/b/"});
        });
    }

    void defaultRestoresTheFirstStartFolders()
    {
        AppPreferences p = settings->Preferences();
        p.DefSourcePath = env->root() + "/src/";
        settings->SetPreferences(p);
        auto d = make({"/a/", "/b/", "/c/"}, 4);
        execute(*d, true, [&] { QTest::mouseClick(d->btnDefault, Qt::LeftButton); });
        // Default closes the dialog as Accepted, with Default true and Apply false, and loads the
        // default folders with every one ticked.
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(d->Default);
        QVERIFY(!d->Apply);
        const QStringList defaults{env->root() + "/src/", env->home() + "/QMX/Includes/"};
        QCOMPARE(d->Paths(), defaults);
        QCOMPARE(d->TickedPaths(), defaults);
        // The options dialog then takes them over through Apply.
        QVERIFY(execute(*d, true, [&] {
            // The next showing clears Default, and Apply then gives mask 3 for the two ticked
            // defaults.
            QVERIFY(!d->Default);
            QTest::mouseClick(d->btnApply, Qt::LeftButton);
        }));
        QCOMPARE(d->CheckedPaths, 3);
    }

    void showsCentredOnItsCaller()
    {
        auto d = make({"/a/"}, 1);
        QWidget owner;
        owner.setGeometry(100, 100, 800, 600);
        owner.show();
        QPoint centre;
        QTimer::singleShot(0, d.get(), [&] {
            centre = d->frameGeometry().center();
            QCOMPARE(d->parentWidget(), &owner);
            d->reject();
        });
        d->Execute(&owner, false);
        // The dialog's frame centre must be within 40 pixels (Manhattan distance) of the owner's
        // centre. It is parented to the owner only while shown.
        QVERIFY((centre - owner.geometry().center()).manhattanLength() < 40);
        QCOMPARE(d->parentWidget(), nullptr);  // the program owns it again
    }

    // The library explorer is a narrow pane at the screen's left edge: centred on it the dialog
    // would hang off the screen with its ticks and paths cut off, so it is kept on the screen.
    void staysOnTheScreenBesideANarrowCallerAtTheEdge()
    {
        auto d = make({"/a/"}, 1);
        QWidget owner;
        // The owner is 120 pixels wide at the left edge, so centring a wider dialog on it would
        // put the dialog's left edge off the screen.
        owner.setGeometry(0, 40, 120, 300);
        owner.show();
        QRect shown;
        QRect screen;
        QTimer::singleShot(0, d.get(), [&] {
            shown = d->frameGeometry();
            screen = d->screen()->availableGeometry();
            d->reject();
        });
        d->Execute(&owner, false);
        // On failure the message gives the dialog's position and size.
        QVERIFY2(screen.contains(shown), qPrintable(QString("dialog at %1,%2 %3x%4")
                                                        .arg(shown.x()).arg(shown.y())
                                                        .arg(shown.width()).arg(shown.height())));
    }
};

QTEST_MAIN(tst_SearchPathsDialog)
#include "tst_SearchPathsDialog.moc"
