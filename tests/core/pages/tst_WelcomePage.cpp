// The welcome page on a temporary home with samples, recent files in the registry and the
// fixture compiler's manuals: what it lists and which events its links and lists raise.
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "pages/WelcomePage.h"

#include <QDesktopServices>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Returns the display text of every row, top to bottom, so a whole list compares against one
// QStringList; an empty list gives an empty one.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
}  // namespace

// Each test function runs between init() and cleanup(), which build and tear down a temporary
// home, a registry seeded with three recent slots, the global settings and the page itself, so no
// list contents, questions or URL handler carry over from one test to the next.
class tst_WelcomePage : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Tests read its asked list and messages() to check what the page asked or reported; init
    // clears asked once the page is built, so only a test's own steps count.
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<WelcomePage> page;
    // URLs that reached openUrl through the https handler set in init, in the order they arrived.
    QList<QUrl> opened;

    // Copies the whole preferences, changes only the compiler folder and the default source
    // folder, and writes them back, so every other preference keeps its value; the manual links
    // read the compiler folder when clicked, which is why a test can switch it after the page
    // exists.
    void useCompilerFolder(const QString &folder)
    {
        AppPreferences prefs = IDESettings->Preferences();
        prefs.CompilerPath = folder;
        prefs.DefSourcePath = env->root() + "/src";
        IDESettings->SetPreferences(prefs);
    }
    // Hiding first makes show() raise a fresh show event even on a page already visible, so each
    // call lets the page fill its lists again; calling it twice is how the first test checks that
    // a second showing adds no duplicates.
    void showPage()
    {
        page->hide();
        page->show();
    }

public slots:
    // Named as a string in setUrlHandler, so QDesktopServices calls it by name for every https
    // URL; web links are recorded here instead of reaching a browser.
    void openUrl(const QUrl &url) { opened << url; }

private slots:
    // The registry is reset and seeded before Settings is built on it, and the sample files exist
    // before the page is constructed.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        RegistryStore::resetInstance();
        RegistryStore &store = RegistryStore::instance();
        // Three recent slots: a path with "=" in its file name, an empty slot that must be
        // skipped, and a file in a subfolder; the page lists the two non-empty ones by file name,
        // "first=one.bas" and "x.inc".
        const QString recent = "\\software\\WexTools\\TavrinNewIDE\\Recent";
        store.writeString(recent, "MRU1", "/p/first=one.bas");
        store.writeString(recent, "MRU2", "");
        store.writeString(recent, "MRU3", "/p/Lib/x.inc");
        IDESettings = new Settings(store, ScreenMetrics{});
        useCompilerFolder(TestEnvironment::fixtureCompiler());
        // The samples folder holds blink.bas and readme.txt at its top and one file in each of two
        // subfolders; the .txt file is left out and the upper-case .BAS is kept, so three samples
        // show, two of them named blink.
        env->writeFile(env->home() + "/QMX/samples/blink.bas", "");
        env->writeFile(env->home() + "/QMX/samples/readme.txt", "");
        env->writeFile(env->home() + "/QMX/samples/usb/blink.bas", "");
        env->writeFile(env->home() + "/QMX/samples/lcd/Hello.BAS", "");
        page = std::make_unique<WelcomePage>();
        // A fixed size gives the layout room for every group before the focus and position checks.
        page->resize(1000, 700);
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        // Emptied after construction so each test sees only the URLs and questions its own steps
        // cause.
        opened.clear();
        prompter->asked.clear();
    }
    // The URL handler goes first so it never outlives the test that set it; the page is destroyed
    // before the settings it was built with, and IDESettings is set to null so the next init
    // starts from no settings.
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler("https");
        page.reset();
        delete IDESettings;
        IDESettings = nullptr;
        RegistryStore::resetInstance();
        prompter.reset();
        env.reset();
    }

    void everyShowingListsEachRecentFileAndSampleOnce()
    {
        // Two showings: the second must replace the lists, not append to them, so the counts stay
        // at two recent files and three samples.
        for (int showing = 0; showing < 2; ++showing) {
            showPage();
            // Only the part after the last slash is shown, "=" included, and the empty MRU2 slot
            // gives no row.
            QCOMPARE(texts(page->lbRecentlyUsed), QStringList({"first=one.bas", "x.inc"}));
            QCOMPARE(page->RecentlyUsed.size(), 2);
            // Own files first, then the subfolders' in name order; shown without extension.
            QCOMPARE(texts(page->lbSamples), QStringList({"blink", "Hello", "blink"}));
            QCOMPARE(page->Samples.size(), 3);
            // Each Samples pair backs the row of the same index and keeps the full file name with
            // its extension and case, while the row shows "Hello".
            QCOMPARE(page->Samples[1].first, "Hello.BAS");
        }
        QVERIFY(prompter->messages().isEmpty());
    }

    void aRecentFileOpensWritableAndASampleReadOnly()
    {
        showPage();
        QSignalSpy open(page.get(), &WelcomePage::On_OpenPage);
        // Both a current row and the activation signal are given, as a real double click gives
        // both.
        page->lbRecentlyUsed->setCurrentRow(0);
        emit page->lbRecentlyUsed->itemActivated(page->lbRecentlyUsed->item(0));
        QCOMPARE(open.size(), 1);
        // Argument 0 is the path and argument 1 the read-only flag: a recent file opens writable.
        QCOMPARE(open[0][0].toString(), "/p/first=one.bas");
        QCOMPARE(open[0][1].toBool(), false);

        // The two samples of one name each open their own file.
        page->lbSamples->setCurrentRow(2);
        // Row 2 is the usb subfolder's blink and row 0 the top-level one; both rows read "blink",
        // so the page must map a row to its Samples entry by index rather than by name.
        page->lbSamplesDblClick();
        page->lbSamples->setCurrentRow(0);
        page->lbSamplesDblClick();
        QCOMPARE(open.size(), 3);
        QCOMPARE(open[1][0].toString(), env->home() + "/QMX/samples/usb/blink.bas");
        QCOMPARE(open[1][1].toBool(), true);
        QCOMPARE(open[2][0].toString(), env->home() + "/QMX/samples/blink.bas");
    }

    void withoutASelectionNothingOpens()
    {
        showPage();
        QSignalSpy open(page.get(), &WelcomePage::On_OpenPage);
        // Row -1 clears the current row; the double-click handlers are then called directly so
        // they run without any row.
        page->lbRecentlyUsed->setCurrentRow(-1);
        page->lbSamples->setCurrentRow(-1);
        page->lbRecentlyUsedDblClick();
        page->lbSamplesDblClick();
        QCOMPARE(open.size(), 0);
    }

    void emptyPlacesSaySoWithoutAMessage()
    {
        // Replaces the settings with ones built on an emptied registry, so no recent slot remains,
        // and deletes the samples folder outright.
        delete IDESettings;
        RegistryStore::resetInstance();
        QDir(env->home() + "/QMX").removeRecursively();
        IDESettings = new Settings(RegistryStore::instance(), ScreenMetrics{});
        // Cleared again so that rebuilding the settings does not count as something the page
        // asked.
        prompter->asked.clear();
        showPage();
        QCOMPARE(page->lbRecentlyUsed->count(), 0);
        QCOMPARE(page->lbSamples->count(), 0);
        QVERIFY(!page->lblNoRecent->isHidden());
        QVERIFY(!page->lblNoSamples->isHidden());
        // The hint names the folder it looked in, so the user sees where samples are expected.
        QVERIFY(page->lblNoSamples->text().contains(env->home() + "/QMX/samples"));
        QVERIFY(prompter->messages().isEmpty());
        // The hints sit right under their headings, as the links do in the other groups,
        // not floating in the middle of an empty group.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The page must be exposed before y() is read, so its layout has placed the widgets.
        const int linkTop = page->lblStartNewProj->y();
        QCOMPARE(page->lblNoRecent->y(), linkTop);
        QCOMPARE(page->lblNoSamples->y(), linkTop);
    }

    void projectLinksRaiseTheirNotifications()
    {
        // The links are labels; a left click on each must raise its own signal exactly once.
        QSignalSpy newProj(page.get(), &WelcomePage::On_NewProj);
        QSignalSpy openProj(page.get(), &WelcomePage::On_OpenProj);
        QTest::mouseClick(page->lblStartNewProj, Qt::LeftButton);
        QTest::mouseClick(page->lblOpenProj, Qt::LeftButton);
        QCOMPARE(newProj.size(), 1);
        QCOMPARE(openProj.size(), 1);
    }

    void openExistingSourceAsksForAFileAndOpensItWritable()
    {
        QSignalSpy open(page.get(), &WelcomePage::On_OpenPage);
        // Answer queued for the next file question; the second click below has none queued and so
        // gets no file.
        prompter->answerFile("/p/chosen.bas");
        QTest::mouseClick(page->lblOpenSource, Qt::LeftButton);
        QCOMPARE(prompter->asked.size(), 1);
        // One question, of kind "open" and with that title; the chosen file then opens writable.
        QCOMPARE(prompter->asked[0].kind, "open");
        QCOMPARE(prompter->asked[0].text, "Open Existing Source");
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0][0].toString(), "/p/chosen.bas");
        QCOMPARE(open[0][1].toBool(), false);

        QTest::mouseClick(page->lblOpenSource, Qt::LeftButton);  // cancelled
        QCOMPARE(open.size(), 1);
    }

    void manualLinksOpenThePresentManualsReadOnly()
    {
        // A compiler folder holding only the first manual, so the second manual link has no file
        // to open.
        const QString folder = env->root() + "/qmx";
        QDir().mkpath(folder + "/Docs");
        QFile::copy(TestEnvironment::fixtureCompiler() + "/Docs/1 - Tavrin Compiler Manual.pdf",
                    folder + "/Docs/1 - Tavrin Compiler Manual.pdf");
        useCompilerFolder(folder);
        QSignalSpy open(page.get(), &WelcomePage::On_OpenPage);
        // With its manual absent the second link opens nothing and, as checked below, reports
        // nothing either.
        QTest::mouseClick(page->lblTavrin24UserManual, Qt::LeftButton);
        QCOMPARE(open.size(), 0);
        QTest::mouseClick(page->lblTavrinUserManual, Qt::LeftButton);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0][0].toString(), folder + "/Docs/1 - Tavrin Compiler Manual.pdf");
        QCOMPARE(open[0][1].toBool(), true);
        QVERIFY(prompter->messages().isEmpty());

        // Back to the fixture compiler, which has both manuals: the same link now finds its file,
        // so the folder is read at each click.
        useCompilerFolder(TestEnvironment::fixtureCompiler());
        QTest::mouseClick(page->lblTavrin24UserManual, Qt::LeftButton);
        QCOMPARE(open.size(), 2);
        QVERIFY(open[1][0].toString().endsWith("/Docs/1 - Tavrin24 Compiler Manual.pdf"));
    }

    // The device maker's site is a link; the product has no forum, so its label links nowhere.
    void supportOpensTheMakersSiteAndTheHelpButNoForum()
    {
        // Found by object name, and its text read through the property, so the check holds
        // whatever widget class the label is.
        auto *forum = page->findChild<QWidget *>("lblForum");
        QVERIFY(forum);
        QCOMPARE(forum->property("text").toString(), QString("Tavrin Forum"));
        QTest::mouseClick(forum, Qt::LeftButton);
        QTest::mouseClick(page->lblMicrochip, Qt::LeftButton);
        // One URL only: the forum click added nothing, and the maker's link opened exactly the
        // page's constant.
        QCOMPARE(opened, QList<QUrl>({QUrl(WelcomePage::MicrochipUrl)}));
        QVERIFY(forum->cursor().shape() != Qt::PointingHandCursor);
        // Either no tooltip or one without "://" passes, so no web address is offered for the
        // forum.
        QVERIFY(forum->toolTip().isEmpty() || !forum->toolTip().contains("://"));
        // No help file beside the test program: the help system says so.
        QTest::mouseClick(page->lbTavrinStudioHelp, Qt::LeftButton);
        // The help click raises one message, the only one in this test.
        QCOMPARE(prompter->messages().size(), 1);
    }

    // Tab walks the links and the lists; wherever the focus stops, the link or the list's entry
    // is drawn otherwise than without the focus, so the user sees what Space or Return opens.
    // The walk goes round the page twice, so each stop is left and reached again.
    void theLinkOrEntryWithTheFocusShowsIt()
    {
        showPage();
        // The window must be active for Tab to move the keyboard focus at all.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        const QList<QWidget *> stops{page->lblStartNewProj,       page->lblOpenProj,   page->lblOpenSource,
                                     page->lblTavrinUserManual,   page->lblTavrin24UserManual,
                                     page->lblMicrochip,          page->lbTavrinStudioHelp,
                                     page->lbRecentlyUsed,        page->lbSamples};
        // grab() renders the widget as it looks at that moment; the images are compared pixel for
        // pixel.
        const auto look = [](QWidget *w) { return w->grab().toImage(); };
        // Every stop is captured before any of them has had the focus.
        QHash<QWidget *, QImage> plain;
        for (QWidget *w : stops)
            plain[w] = look(w);
        QHash<QWidget *, int> reached;
        QWidget *at = page.get();
        // Four rounds' worth of presses, 36 with nine stops, so each stop is reached at least
        // twice even when the focus also passes widgets that are not stops, which the loop skips.
        for (int press = 0; press < 4 * stops.size(); ++press) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            QVERIFY(at);
            if (!stops.contains(at))
                continue;
            ++reached[at];
            // The object name in the failure message tells which stop drew no focus mark.
            QVERIFY2(look(at) != plain[at], qPrintable(at->objectName()));
        }
        for (QWidget *w : stops)
            QVERIFY2(reached.value(w) >= 2, qPrintable(w->objectName()));
        // Left, each is drawn as before.
        at->clearFocus();
        // With the focus taken from the last widget, every stop must look exactly as first
        // captured.
        for (QWidget *w : stops)
            QVERIFY2(look(w) == plain[w], qPrintable(w->objectName()));
    }

    void theListsAndLinksShowAHandCursor()
    {
        QCOMPARE(page->lbRecentlyUsed->cursor().shape(), Qt::PointingHandCursor);
        // For lbSamples the cursor is read from its viewport, the part the mouse moves over; the
        // other two are read on the widget itself.
        QCOMPARE(page->lbSamples->viewport()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(page->lblMicrochip->cursor().shape(), Qt::PointingHandCursor);
    }
};

// QTEST_MAIN supplies main(), creates the application object the widgets need, and runs each
// private slot between init() and cleanup().
QTEST_MAIN(tst_WelcomePage)
#include "tst_WelcomePage.moc"
