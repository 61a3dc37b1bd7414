// The library folders on the real window: what the search paths dialog does from the options
// dialog (Default, Add, its Apply, Cancel, Esc) reaches the library explorer and the settings
// file only when the options dialog takes it over with its Apply or OK.
#include "explorers/LibraryExplorer.h"
#include "explorers/SearchPathsDialog.h"
#include "MainWindowRun.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "WinPaths.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

class tst_LibraryFoldersKept : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Run> run;

    // The user's folders, each holding one library named after it; "extra" is one to add.
    QString folder(const QString &name) const
    {
        static const QHash<QString, QString> places{{"user", "QMX/User/"},
                                                    {"includes", "QMX/Includes/"},
                                                    {"one", "libs/one/"},
                                                    {"nested", "libs/nested/"},
                                                    {"extra", "libs/extra/"}};
        return env->home() + "/" + places.value(name);
    }
    QStringList folders(const QStringList &names) const
    {
        QStringList out;
        for (const QString &name : names)
            out << folder(name);
        return out;
    }

    MainWindow *main() const { return run->main(); }
    OptionsDialog *options() const { return main()->fmOptions; }

    // The libraries the explorer shows once its tab is brought forward, sorted.
    QStringList explorerLibraries() const
    {
        main()->CodeExplorer1->trigger();
        main()->LibraryExplorer1->trigger();
        const QAbstractItemModel *model = main()->fmLibExplorer->vtMain->model();
        QStringList names;
        for (int i = 0; i < model->rowCount(); ++i)
            names << model->index(i, 0).data().toString().chopped(4);  // without ".inc"
        names.sort();
        return names;
    }

    // Opens the search paths dialog with the options dialog's "..." and does one step in it.
    void inSearchPaths(const QString &step)
    {
        SearchPathsDialog *d = fmSearchPaths;
        QTimer::singleShot(0, d, [this, d, step] {
            QVERIFY(d->isVisible());
            if (step == "Default") {
                QTest::mouseClick(d->btnDefault, Qt::LeftButton);
            } else if (step == "Apply") {
                QTest::mouseClick(d->btnApply, Qt::LeftButton);
            } else if (step == "Cancel") {
                QTest::mouseClick(d->btnCancel, Qt::LeftButton);
            } else if (step == "Esc") {
                QTest::keyClick(d, Qt::Key_Escape);
            } else if (step == "Add, tick, Apply") {
                prompter->answerFile(folder("extra"));
                QTest::mouseClick(d->btnAddSearchPath, Qt::LeftButton);
                d->lbxSearchPaths->item(d->lbxSearchPaths->count() - 1)->setCheckState(Qt::Checked);
                QTest::mouseClick(d->btnApply, Qt::LeftButton);
            }
            if (d->isVisible())
                d->reject();  // a step that did not close it must not hang the test
        });
        QTest::mouseClick(options()->btnLibraryPath, Qt::LeftButton);
    }
    void inOptions(const QString &step)
    {
        OptionsDialog *d = options();
        if (step == "Apply") {
            QTest::mouseClick(d->btnApply, Qt::LeftButton);
        } else if (step == "OK") {
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        } else if (step == "Cancel") {
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        } else if (step == "Esc") {
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        } else if (step == "close") {
            d->close();
        }
    }
    void openOptions()
    {
        main()->Options1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(options()));
    }

    // The folders and ticks in the settings file on disk.
    std::pair<QStringList, int> storedFolders() const
    {
        RegistryStore::resetInstance();
        const RegistryStore &store = RegistryStore::instance();
        const QString key = Settings::OwnTree + "\\Options";
        QStringList paths;
        for (const QString &entry : DecodeSearchPaths(store.readString(key, "SearchPaths").value_or(QString())))
            paths << WinPaths::toNative(entry);
        const int mask = store.readInteger(key, "CheckedPaths").value_or(0);
        RegistryStore::resetInstance();
        return {paths, mask};
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        for (const QString name : {"user", "includes", "one", "nested", "extra"})
            env->writeFile(folder(name) + name + ".inc", "Proc Go()\r\nEndProc\r\n");
        // A first run stores the user's four folders, all ticked.
        Run first;
        IDESettings->SearchPathList() = folders({"user", "includes", "one", "nested"});
        LibraryExplorerPreferences prefs = IDESettings->LibExplrPrefs();
        prefs.CheckedPaths = 0xF;
        IDESettings->SetLibExplrPrefs(prefs);
        QVERIFY(first.close());
    }
    void cleanup()
    {
        run.reset();
        prompter.reset();
        env.reset();
    }

    void foldersChangeOnlyWhenTheOptionsDialogTakesThemOver_data()
    {
        QTest::addColumn<QStringList>("searchPathSteps");  // each one showing of the search paths dialog
        QTest::addColumn<QStringList>("optionsSteps");
        QTest::addColumn<QStringList>("kept");  // the libraries shown and the folders stored
        const QStringList mine{"includes", "nested", "one", "user"};
        const QStringList defaults{"includes", "user"};
        QTest::newRow("Default, Cancel") << QStringList{"Default"} << QStringList{"Cancel"} << mine;
        QTest::newRow("Default, Esc") << QStringList{"Default"} << QStringList{"Esc"} << mine;
        QTest::newRow("Default, title bar") << QStringList{"Default"} << QStringList{"close"} << mine;
        QTest::newRow("Default, its Apply, Cancel") << QStringList{"Default", "Apply"} << QStringList{"Cancel"} << mine;
        QTest::newRow("Default, its Cancel, Cancel") << QStringList{"Default", "Cancel"} << QStringList{"Cancel"} << mine;
        QTest::newRow("Default, its Esc, Esc") << QStringList{"Default", "Esc"} << QStringList{"Esc"} << mine;
        QTest::newRow("Add, Cancel") << QStringList{"Add, tick, Apply"} << QStringList{"Cancel"} << mine;
        QTest::newRow("Default twice, Cancel twice")
            << QStringList{"Default", "Default"} << QStringList{"Cancel", "Cancel"} << mine;
        QTest::newRow("Default, OK") << QStringList{"Default"} << QStringList{"OK"} << defaults;
        QTest::newRow("Default, Apply, Cancel") << QStringList{"Default"} << QStringList{"Apply", "Cancel"} << defaults;
        QTest::newRow("Default, its Cancel, OK") << QStringList{"Default", "Cancel"} << QStringList{"OK"} << defaults;
        QTest::newRow("Add, OK") << QStringList{"Add, tick, Apply"} << QStringList{"OK"}
                                 << QStringList{"extra", "includes", "nested", "one", "user"};
    }
    // Steps in the options dialog, the explorer looked at at once, then later the options dialog
    // shown again and closed with OK with nothing changed, and the program closed.
    void foldersChangeOnlyWhenTheOptionsDialogTakesThemOver()
    {
        QFETCH(QStringList, searchPathSteps);
        QFETCH(QStringList, optionsSteps);
        QFETCH(QStringList, kept);
        run = std::make_unique<Run>();
        QCOMPARE(explorerLibraries(), (QStringList{"includes", "nested", "one", "user"}));

        openOptions();
        for (const QString &step : searchPathSteps)
            inSearchPaths(step);
        for (const QString &step : optionsSteps) {
            if (!options()->isVisible())
                openOptions();
            inOptions(step);
        }
        QVERIFY(!options()->isVisible());
        QCOMPARE(explorerLibraries(), kept);

        openOptions();
        // Its box of folders names no folder it did not take over.
        QCOMPARE(options()->cbLibraryPaths->currentText().contains("extra"), kept.contains("extra"));
        inOptions("OK");
        QCOMPARE(explorerLibraries(), kept);
        QVERIFY(run->close());
        run.reset();
        const auto [paths, mask] = storedFolders();
        QStringList stored;
        for (const QString &path : paths)
            stored << QDir(path).dirName().toLower();
        stored.sort();
        QCOMPARE(stored, kept);
        QCOMPARE(mask, (1 << kept.size()) - 1);  // every one ticked
    }
};

QTEST_MAIN(tst_LibraryFoldersKept)
#include "tst_LibraryFoldersKept.moc"
