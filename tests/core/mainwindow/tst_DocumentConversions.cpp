// Documents converted by the real LibreOffice in the main window: several opened in a row or
// from the reopen list all show; a conversion stopped by closing its page (Ctrl+W, Close All,
// closing the window) leaves nothing behind; a new document page takes the keys.
#include "MainWindowRun.h"
#include "pages/DocumentPage.h"
#include "pages/PdfViewer.h"
#include "PromptedTests.h"
#include "RealOffice.h"
#include "ShownDocuments.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>

#include <functional>

namespace {

using CloseRoad = std::function<void(Run &)>;

// Key clicks sent through the window handle reach a widget only while the window is active. A
// failed wait here records a failure, but QVERIFY returns only from this helper, so the caller
// goes on.
void activate(MainWindow *w)
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Walks the pages in index order and keeps only document pages, so the Welcome page and editor
// pages drop out. This is why the callers' expected lists have no "Welcome".
QList<DocumentPage *> documentPages(MainWindow *w)
{
    QList<DocumentPage *> pages;
    for (int i = 0; i < w->PageCount(); ++i)
        if (auto *page = qobject_cast<DocumentPage *>(w->PageForm(i)))
            pages << page;
    return pages;
}

// Names what each page shows once every conversion has ended: its first line, or its problem.
QStringList shown(const QList<DocumentPage *> &pages)
{
    // While any page is still converting, the whole answer is this single word. A comparison then
    // fails with a readable reason instead of half-filled names.
    if (!ShownDocuments::settled(pages))
        return {"still converting"};
    QStringList words;
    for (DocumentPage *page : pages) {
        const QString text = ShownDocuments::text(*page);
        // A page that could not show its document is named by its Problem(), so a failure says
        // why. Otherwise only its first trimmed line is kept, e.g. "One" for one.docx.
        words << (text.startsWith("not shown: ") ? page->Problem() : text.section('\n', 0, 0).trimmed());
    }
    return words;
}

}  // namespace

// Registers the lambda type so that QFETCH can carry a closing road as a data column.
Q_DECLARE_METATYPE(CloseRoad)

class tst_DocumentConversions : public PromptedTests {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString why;
        // prepare fills why with what stops the real office from being used, and every test then
        // fails with that reason.
        QVERIFY2(RealOffice::prepare(why), qPrintable(why));
    }

    void documentsOpenedInARowAllShow()
    {
        RealOffice office(*env);
        Run run;
        for (const QString name : {"one.docx", "two.docx", "three.docx"})
            run.main()->OpenPage(office.document(name, "docs/" + name), false, hlTavrin, true);
        QCOMPARE(run.tabs(), (QStringList{"Welcome", "one", "two", "three"}));
        QCOMPARE(shown(documentPages(run.main())), (QStringList{"One", "Two", "Three"}));
        // Once every conversion has ended, no conversion folder remains.
        QCOMPARE(office.conversionFolders(), QStringList());
    }

    void documentsOfTheReopenListAllShow()
    {
        RealOffice office(*env);
        const QString first = office.document("one.docx", "docs/one.docx");
        const QString second = office.document("notes.doc", "docs/notes.doc");
        {
            Run once;
            QVERIFY(once.close());
        }
        // Resetting around the writes gives the next Run a fresh store that reads the flushed
        // entries.
        RegistryStore::resetInstance();
        RegistryStore &store = RegistryStore::instance();
        // F0 and F1 are read back as the reopen list, in that order, after the Welcome tab.
        store.writeString(Settings::OwnTree + "\\FileItems", "F0", first);
        store.writeString(Settings::OwnTree + "\\FileItems", "F1", second);
        QVERIFY(store.flush());
        RegistryStore::resetInstance();

        Run run;
        QCOMPARE(run.tabs(), (QStringList{"Welcome", "one", "notes"}));
        QCOMPARE(shown(documentPages(run.main())), (QStringList{"One", "Notes"}));
        QCOMPARE(office.conversionFolders(), QStringList());
    }

    void aClosedPageLeavesNothingOfItsConversion_data()
    {
        QTest::addColumn<CloseRoad>("close");
        QTest::newRow("Close (Ctrl+W)") << CloseRoad([](Run &run) {
            activate(run.main());
            QTest::keyClick(run.main()->windowHandle(), Qt::Key_W, Qt::ControlModifier);
        });
        QTest::newRow("Close All") << CloseRoad([](Run &run) { run.main()->ActCloseAll->trigger(); });
        QTest::newRow("closing the window") << CloseRoad([](Run &run) { QVERIFY(run.close()); });
    }
    void aClosedPageLeavesNothingOfItsConversion()
    {
        // Each row closes the page by a different road, while the checks after the close stay the
        // same.
        QFETCH(CloseRoad, close);
        RealOffice office(*env);
        Run run;
        run.main()->OpenPage(office.document("long.docx", "docs/long.docx"), false, hlTavrin, true);
        QPointer<DocumentPage> page = documentPages(run.main()).value(0);
        QVERIFY(page);
        // Closes only once LibreOffice is at work, so the close interrupts a running conversion;
        // the wait allows up to 60 seconds.
        QVERIFY(QTest::qWaitFor([&office] { return office.working(); }, 60000));
        // The converting panel still shows, so the document had not arrived before the close.
        QCOMPARE(page->gtDocumentViewer1->currentWidget(), page->pnlConverting);
        close(run);
        // The QPointer becomes null when the page is destroyed, so the page is already gone when
        // the close returns.
        QVERIFY(!page);
        // At once: LibreOffice gone, with its temporary files, its pipe and the conversion's folder.
        QVERIFY(!office.running());
        QCOMPARE(office.leftOutside(), QStringList());
        QCOMPARE(office.conversionFolders(), QStringList());
        QCOMPARE(office.documentEntries(), QStringList());
    }

    // Page Down and End reach a document page just opened, without a click into it, whether it
    // had to wait for LibreOffice or showed at once from the cache.
    void aNewDocumentPageTakesTheKeys()
    {
        RealOffice office(*env);
        const QString doc = office.document("pages.docx", "docs/pages.docx");
        Run run;
        MainWindow *w = run.main();
        activate(w);
        // Both passes open the same path. The first fills the cache that the second shows from.
        for (const char *when : {"converted", "cached"}) {
            w->OpenPage(doc, false, hlTavrin, true);
            // The page just opened is taken from the current tab, because the second pass adds a
            // tab after the first.
            auto *page = qobject_cast<DocumentPage *>(w->PageForm(w->EditorTabs->currentIndex()));
            QVERIFY(page);
            const QString first = shown({page}).value(0);
            QVERIFY2(first.startsWith("Page 1."), qPrintable(first));
            QCOMPARE(page->DocumentView->document()->pageCount(), 8);
            // Focus must already be on the viewer without a click, because the keys below go to
            // the window, not to the viewer.
            QCOMPARE(QApplication::focusWidget(), page->DocumentView);
            QScrollBar *bar = page->DocumentView->verticalScrollBar();
            QCOMPARE(bar->value(), 0);
            QTest::keyClick(w->windowHandle(), Qt::Key_PageDown);
            // The pass name in the message shows which pass lost the key.
            QVERIFY2(bar->value() > 0, when);
            QTest::keyClick(w->windowHandle(), Qt::Key_End);
            QCOMPARE(bar->value(), bar->maximum());
            // Home must return to the top so that the next pass starts from value 0 again.
            QTest::keyClick(w->windowHandle(), Qt::Key_Home);
            QCOMPARE(bar->value(), 0);
        }
    }
};

QTEST_MAIN(tst_DocumentConversions)
#include "tst_DocumentConversions.moc"
