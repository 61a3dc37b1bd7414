// PDF and document pages closed through the main window's commands (Close by Ctrl+W, Close All,
// closing the window): the page goes with its document, a conversion it waits for ends at once
// with every program LibreOffice started, and nothing the window keeps (the PDF explorer and its
// search, the page list, the other tabs) still points at it. Opened again, the file shows as the
// first time.
#include "FakeOffice.h"
#include "LongManual.h"
#include "MainWindowRun.h"
#include "pages/DocumentPage.h"
#include "pages/PdfExplorer.h"
#include "pages/PdfPage.h"
#include "pages/PdfTextSearch.h"
#include "pages/PdfViewer.h"
#include "PromptedTests.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

QString manual() { return TestEnvironment::fixtureCompiler() + "/Docs/1 - Tavrin Compiler Manual.pdf"; }

// The ways the user closes the selected page: by its key, with all pages, with the window.
using CloseRoad = std::function<void(Run &)>;

// Pressed where the user's keys go: in the page shown when it takes them (the PDF view does),
// so the key's own widget goes with the page.
void closeByKey(Run &run)
{
    MainWindow *w = run.main();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget *target = w;
    if (QWidget *page = w->PageForm(w->EditorTabs->currentIndex()))
        for (QWidget *child : page->findChildren<QWidget *>())
            if (child->isVisible() && child->focusPolicy() != Qt::NoFocus) {
                target = child;
                break;
            }
    target->setFocus();
    QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
}

void addRoads()
{
    QTest::addColumn<CloseRoad>("close");
    QTest::newRow("Close (Ctrl+W)") << CloseRoad(closeByKey);
    QTest::newRow("Close All") << CloseRoad([](Run &run) { run.main()->ActCloseAll->trigger(); });
    QTest::newRow("closing the window") << CloseRoad([](Run &run) { QVERIFY(run.close()); });
}

int searchHits(const QString &text)
{
    PdfTextSearch *search = fmPDFExplorer->SearchResults;
    fmPDFExplorer->Search(text);
    if (!QTest::qWaitFor([search] { return !search->Searching(); }, 10000))
        return -1;
    return search->rowCount();
}

}  // namespace

Q_DECLARE_METATYPE(CloseRoad)

class tst_ClosedViewerPages : public PromptedTests {
    Q_OBJECT

private slots:
    void aClosedDocumentPageEndsItsConversionAtOnce_data() { addRoads(); }
    void aClosedDocumentPageEndsItsConversionAtOnce()
    {
        QFETCH(CloseRoad, close);
        FakeOffice office(*env, FakeOffice::Pace::Never);
        Run run;
        run.main()->OpenPage(env->writeFile("p/notes.docx", "PK fake docx"), false, hlTavrin, true);
        QPointer<DocumentPage> page = qobject_cast<DocumentPage *>(run.main()->PageForm(run.main()->PageCount() - 1));
        QVERIFY(page);
        QTRY_VERIFY(office.running());
        close(run);
        QVERIFY(!page);
        // LibreOffice's launcher and the process it started are gone, long before the time limit.
        QTRY_VERIFY_WITH_TIMEOUT(!office.running(), 1000);
        QCOMPARE(office.runs(), 1);
    }

    void aDocumentOpenedAgainAfterItsCloseConvertsAsTheFirstTime()
    {
        FakeOffice office(*env, FakeOffice::Pace::WhenAllowed);
        const QString doc = env->writeFile("p/notes.docx", "PK fake docx");
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(doc, false, hlTavrin, true);
        QTRY_VERIFY(office.running());
        closeByKey(run);
        QTRY_VERIFY_WITH_TIMEOUT(!office.running(), 1000);

        // One conversion, not a second beside the first on the same profile.
        w->OpenPage(doc, false, hlTavrin, true);
        auto *page = qobject_cast<DocumentPage *>(w->PageForm(w->PageCount() - 1));
        QVERIFY(page);
        QCOMPARE(page->gtDocumentViewer1->currentWidget(), page->pnlConverting);
        QTRY_VERIFY(office.running());
        QCOMPARE(office.runs(), 2);
        office.allow();
        QTRY_COMPARE(page->gtDocumentViewer1->currentWidget(), page->DocumentView);
        QCOMPARE(page->DocumentView->document()->pageCount(), 3);
    }

    void aClosedPdfPageIsFreedAndTheExplorerLetsItGo_data() { addRoads(); }
    void aClosedPdfPageIsFreedAndTheExplorerLetsItGo()
    {
        QFETCH(CloseRoad, close);
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(manual(), false, hlTavrin, true);
        QPointer<PdfPage> page = fmPDFPage.data();
        QVERIFY(page);
        QPointer<QPdfDocument> document = page->gtPDFDocument1;
        QPointer<PdfViewer> viewer = page->gtPDFViewer1;
        QCOMPARE(fmPDFExplorer->Document(), document.data());
        QVERIFY(searchHits("oscillator") > 0);
        QVERIFY(fmPDFExplorer->Bookmarks->rowCount() > 0);

        close(run);
        QVERIFY(!page);
        QVERIFY(!document);
        QVERIFY(!viewer);
        QVERIFY(!fmPDFPage);
        QVERIFY(!fmPDFExplorer->Document());
        QVERIFY(!fmPDFExplorer->Viewer());
        QCOMPARE(fmPDFExplorer->Bookmarks->rowCount(), 0);
        QCOMPARE(fmPDFExplorer->SearchResults->rowCount(), 0);
        for (int i = 0; i < w->PageCount(); ++i)
            QVERIFY(w->PageType(i) != ptPDF);
    }

    // After the page has gone: the explorer's search, its result buttons, the outline and the
    // tabs work on what is left; a search under way when the page closed goes on in the page
    // shown next.
    void theExplorerAndTabsWorkOnAfterAPdfPageClosed()
    {
        const QString longManual = env->root() + "/long manual.pdf";
        writeLongManual(longManual, 200, 30);
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(env->writeFile("p/main.bas", "Device = 18F452\r\n"), false, hlTavrin, true);
        w->OpenPage(manual(), false, hlTavrin, true);
        w->OpenPage(longManual, false, hlTavrin, true);
        QCOMPARE(run.tabs(), (QStringList{"Welcome", "main", "1 - Tavrin Compiler Manual", "long manual"}));
        fmPDFExplorer->Search("register");
        QVERIFY(fmPDFExplorer->SearchResults->Searching());
        QTRY_VERIFY(fmPDFExplorer->SearchResults->rowCount() > 0);
        closeByKey(run);

        // The first manual is selected now, and the explorer serves it.
        QCOMPARE(run.tabs(), (QStringList{"Welcome", "main", "1 - Tavrin Compiler Manual"}));
        QCOMPARE(w->CurrentPage, ptPDF);
        QCOMPARE(fmPDFExplorer->Document(), fmPDFPage->gtPDFDocument1);
        QTRY_VERIFY(!fmPDFExplorer->SearchResults->Searching());
        QCOMPARE(fmPDFExplorer->SearchResults->rowCount(), 0);
        fmPDFExplorer->edSearch->setText("oscillator");
        QTest::keyClick(fmPDFExplorer->edSearch, Qt::Key_Return);
        QTRY_VERIFY(!fmPDFExplorer->SearchResults->Searching());
        QVERIFY(fmPDFExplorer->SearchResults->rowCount() > 0);
        for (const char *button : {"btnNext", "btnPrevious"})
            fmPDFExplorer->findChild<QToolButton *>(button)->click();
        const QModelIndex chapter = fmPDFExplorer->Bookmarks->index(0, 0);
        QVERIFY(chapter.isValid());
        emit fmPDFExplorer->gtPDFOutlineViewer1->activated(chapter);

        // Closed too: nothing is bound, and the explorer's commands find nothing to act on.
        closeByKey(run);
        QCOMPARE(run.tabs(), (QStringList{"Welcome", "main"}));
        QVERIFY(!fmPDFExplorer->Document());
        fmPDFExplorer->edSearch->setText("register");
        QTest::keyClick(fmPDFExplorer->edSearch, Qt::Key_Return);
        QCOMPARE(fmPDFExplorer->SearchResults->rowCount(), 0);
        for (const char *button : {"btnNext", "btnPrevious"})
            fmPDFExplorer->findChild<QToolButton *>(button)->click();
        for (int tab : {0, 1, 0, 1}) {
            w->EditorTabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
        }
        QCOMPARE(w->CurrentPage, ptEditor);
        QVERIFY(w->ActiveEditor);
    }

    void aPdfOpenedAgainAfterItsCloseShowsAsTheFirstTime()
    {
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(manual(), false, hlTavrin, true);
        const QPointer<PdfPage> first = fmPDFPage.data();
        const int pages = first->gtPDFDocument1->pageCount();
        const qreal zoom = first->gtPDFViewer1->zoomFactor();
        const int outline = fmPDFExplorer->Bookmarks->rowCount();
        const int hits = searchHits("oscillator");
        QVERIFY(hits > 0);
        closeByKey(run);
        QVERIFY(!first);

        w->OpenPage(manual(), false, hlTavrin, true);
        PdfPage *again = fmPDFPage;
        QVERIFY(again);
        QCOMPARE(w->TabCaption(w->EditorTabs->currentIndex()), QString("1 - Tavrin Compiler Manual"));
        QCOMPARE(again->FileName, manual());
        QVERIFY(again->Problem().isEmpty());
        QCOMPARE(again->gtPDFDocument1->pageCount(), pages);
        QCOMPARE(again->gtPDFViewer1->zoomFactor(), zoom);
        QCOMPARE(fmPDFExplorer->Document(), again->gtPDFDocument1);
        QCOMPARE(fmPDFExplorer->Bookmarks->rowCount(), outline);
        QCOMPARE(searchHits("oscillator"), hits);
    }
};

QTEST_MAIN(tst_ClosedViewerPages)
#include "tst_ClosedViewerPages.moc"
