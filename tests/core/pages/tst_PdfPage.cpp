// PDF pages and the PDF explorer on the compiler manuals of the fixture installation: what a
// page shows, the outline and search the explorer offers for it, and dropped files.
#include "pages/PdfExplorer.h"
#include "pages/PdfPage.h"
#include "LongManual.h"
#include "pages/PdfViewer.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QProgressBar>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
// The fixture manual has 3 pages and an outline of Introduction, Declares with Xtal below it, and
// Commands.
QString manual() { return TestEnvironment::fixtureCompiler() + "/Docs/1 - Tavrin Compiler Manual.pdf"; }
// This manual has 2 pages, with Introduction and Peripheral Pins in its outline.
QString manual24() { return TestEnvironment::fixtureCompiler() + "/Docs/1 - Tavrin24 Compiler Manual.pdf"; }

// Walks the model depth first and prefixes every child with two spaces per level. For example,
// Declares with a child Xtal gives "Declares" then "  Xtal".
QStringList titles(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QStringList out;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        out << i.data().toString();
        for (const QString &child : titles(model, i))
            out << "  " + child;
    }
    return out;
}

// A long manual made here: 400 pages, each with 30 lines that end in "register" after a long
// run of other words, and page 399 with "needle" once.
constexpr int LongPages = 400;
constexpr int LinesPerPage = 30;
// Returns the path it was given, so a call can be used in place of the path.
QString longManual(const QString &path)
{
    writeLongManual(path, LongPages, LinesPerPage, LongPages - 1, "Look here for the needle in the manual");
    return path;
}

// Sends a drag enter and then a drop carrying the files to the target, and checks that the page
// answers with a copy both times. QVERIFY and QCOMPARE here return from this helper only, not from
// the calling test.
void drop(QWidget *target, const QStringList &files)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &f : files)
        urls << QUrl::fromLocalFile(f);
    data->setUrls(urls);
    // As a file manager drags with Shift held: it proposes a move, which the page never takes.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(target, &dropped);
    QCOMPARE(dropped.dropAction(), Qt::CopyAction);
    // The data is deleted only after both events have used it.
    delete data;
}
}  // namespace

// Each test gets a fresh environment, prompter and a dock widget holding a new PdfExplorer. No
// test hands the explorer to a page, yet the checks expect a loaded page's document to reach it.
class tst_PdfPage : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<QWidget> dock;
    // Owned by dock through Qt parenting, so resetting dock in cleanup deletes it. The pointer is
    // not usable after cleanup until init sets it again.
    PdfExplorer *explorer = nullptr;

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        dock = std::make_unique<QWidget>();
        explorer = new PdfExplorer(dock.get());
    }
    void cleanup()
    {
        dock.reset();
        prompter.reset();
        env.reset();
    }

    void loadingShowsTheFileWithItsOutlineZoomedOutTwoSteps()
    {
        PdfPage page;
        QVERIFY(page.LoadFromFile(manual()));
        QCOMPARE(page.FileName, manual());
        QCOMPARE(page.gtPDFDocument1->pageCount(), 3);
        QCOMPARE(page.gtPDFViewer1->document(), page.gtPDFDocument1);
        // A loaded file starts two zoom steps below 1.0: with a step s, that is 1.0 - 2s.
        QCOMPARE(page.gtPDFViewer1->zoomFactor(), 1.0 - 2 * PdfViewer::ZoomStep);
        QCOMPARE(explorer->Document(), page.gtPDFDocument1);
        QCOMPARE(titles(explorer->gtPDFOutlineViewer1->model()),
                 QStringList({"Introduction", "Declares", "  Xtal", "Commands"}));
        QCOMPARE(explorer->gtPDFOutlineViewer1->indentation(), 19);
        QVERIFY(prompter->messages().isEmpty());
    }

    void handModeDragsThePagesAndCtrlWheelZooms()
    {
        PdfPage page;
        page.resize(400, 300);
        page.show();
        QVERIFY(page.LoadFromFile(manual()));
        QWidget *viewport = page.gtPDFViewer1->viewport();
        QCOMPARE(viewport->cursor().shape(), Qt::OpenHandCursor);
        QScrollBar *vertical = page.gtPDFViewer1->verticalScrollBar();
        // The scroll range must exceed 100 so that the value can be set to 100 and then moved
        // further by the drag.
        QVERIFY(vertical->maximum() > 100);
        vertical->setValue(100);
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 200));
        QCOMPARE(viewport->cursor().shape(), Qt::ClosedHandCursor);
        // The move is sent directly, with the left button held, from y 200 to y 140. The 60 pixel
        // drag raises the scroll value from 100 to 160.
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 140), viewport->mapToGlobal(QPointF(100, 140)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 140));
        QCOMPARE(vertical->value(), 160);  // dragged up by 60 pixels: the pages follow the hand
        QCOMPARE(viewport->cursor().shape(), Qt::OpenHandCursor);

        const qreal zoom = page.gtPDFViewer1->zoomFactor();
        // One notch of the wheel, an angle delta of 120, held with Ctrl, zooms in by exactly one
        // ZoomStep instead of scrolling.
        QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        QCOMPARE(page.gtPDFViewer1->zoomFactor(), zoom + PdfViewer::ZoomStep);
    }

    void theOutlineJumpsToItsPage()
    {
        PdfPage page;
        page.resize(600, 400);
        page.show();
        QVERIFY(page.LoadFromFile(manual()));
        QTreeView *tree = explorer->gtPDFOutlineViewer1;
        // Top-level row 2 is Commands, after Introduction (0) and Declares (1).
        const QModelIndex commands = tree->model()->index(2, 0);
        QCOMPARE(commands.data().toString(), "Commands");
        emit tree->activated(commands);
        // The navigator counts pages from 0, so 2 is the manual's third page.
        QCOMPARE(page.gtPDFViewer1->pageNavigator()->currentPage(), 2);
    }

    void searchFindsTextOnItsPageAndJumpsThere()
    {
        PdfPage page;
        page.resize(600, 400);
        page.show();
        QVERIFY(page.LoadFromFile(manual()));
        explorer->Search("oscillator");
        QListView *results = explorer->lvSearchResults;
        // The search runs in steps, so the result count is polled.
        QTRY_COMPARE(results->model()->rowCount(), 1);
        const QModelIndex hit = results->model()->index(0, 0);
        QVERIFY2(hit.data().toString().startsWith("Page 2: "), qPrintable(hit.data().toString()));
        QVERIFY(hit.data().toString().contains("oscillator"));
        emit results->activated(hit);
        // Results number pages from 1: "Page 2" is navigator page 1.
        QCOMPARE(page.gtPDFViewer1->pageNavigator()->currentPage(), 1);

        // Letter case is ignored, and each result shows the page's own words around its hit.
        explorer->Search("DECLARE");
        // "DECLARE" in capitals finds three hits. Each line starts with its page and ends in an
        // ellipsis where its words are cut.
        QTRY_COMPARE(results->model()->rowCount(), 3);
        QCOMPARE(results->model()->index(0, 0).data().toString(),
                 QString("Page 2: Declares The DECLARE directive sets compiler\u2026"));
        QVERIFY(results->model()->index(2, 0).data().toString().contains("Declare Xtal = 20"));

        explorer->Search("no such words");
        // Waiting 200 ms gives a search time to produce hits before the empty list is trusted.
        QTest::qWait(200);
        QCOMPARE(results->model()->rowCount(), 0);
    }

    // A long manual is searched whole at once: a bar shows the pages searched, the list fills
    // as hits are found, and each line shows its hit in sight.
    void aLongManualIsSearchedWholeWithProgressAndEveryHitInSight()
    {
        PdfPage page;
        QVERIFY(page.LoadFromFile(longManual(env->root() + "/long.pdf")));
        QCOMPARE(page.gtPDFDocument1->pageCount(), LongPages);
        // The progress bar is found by its object name, pbSearch.
        auto *progress = explorer->findChild<QProgressBar *>("pbSearch");
        QVERIFY(progress);
        QAbstractItemModel *results = explorer->lvSearchResults->model();

        explorer->Search("NEEDLE");
        QVERIFY(progress->isVisibleTo(explorer));
        // The bar counts pages, so its maximum is the page count, 400.
        QCOMPARE(progress->maximum(), LongPages);
        QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 1, 10000);
        // The leading ellipsis shows that the words before the hit were cut so it stays in sight.
        QCOMPARE(results->index(0, 0).data().toString(), QString("Page 399: \u2026for the needle in the manual"));
        QTRY_VERIFY(!progress->isVisibleTo(explorer));

        QList<int> pagesSearchedAtHits;
        // Records how many pages had been searched each time rows arrive. More than one entry
        // means the list filled in batches during the search, not once at the end.
        connect(results, &QAbstractItemModel::rowsInserted, this,
                [&] { pagesSearchedAtHits << progress->value(); });
        explorer->Search("register");
        QTRY_VERIFY_WITH_TIMEOUT(!progress->isVisibleTo(explorer), 20000);
        // One hit per line: 400 pages × 30 lines = 12000 rows.
        QCOMPARE(results->rowCount(), LongPages * LinesPerPage);
        QVERIFY(pagesSearchedAtHits.size() > 1);
        QVERIFY(pagesSearchedAtHits.first() < LongPages);  // the first hits came before the last page
        for (int row = 0; row < results->rowCount(); ++row) {
            const QString line = results->index(row, 0).data().toString();
            const auto at = line.indexOf("register");
            QVERIFY2(at >= 0 && at <= 30, qPrintable(line));  // "Page 400: " and a few words before it
        }
    }

    // A hit low on its page is brought into the view, not just its page's top; so it is when its
    // page is the one the view already stands on.
    void aResultClickedShowsItsHitInTheView()
    {
        const QString path = env->root() + "/low.pdf";
        // Three pages of 40 lines, with the needle below them on the page numbered 2, which is
        // navigator page 1 and low on the page.
        writeLongManual(path, 3, 40, 2, "Look here for the needle in the manual");  // under the 40 lines
        PdfPage page;
        page.resize(600, 400);
        page.show();
        // The window must be exposed so the viewport has its real size before hits are tested
        // against it.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(page.LoadFromFile(path));
        PdfViewer *view = page.gtPDFViewer1;
        explorer->Search("needle");
        QTRY_COMPARE(explorer->lvSearchResults->model()->rowCount(), 1);
        const QModelIndex result = explorer->lvSearchResults->model()->index(0, 0);
        // True only when there is at least one highlight and each of its rectangles lies inside
        // the viewport.
        const auto hitInView = [view] {
            const QList<QRectF> hits = view->HighlightRects();  // of its letters
            return !hits.isEmpty() && std::all_of(hits.begin(), hits.end(), [view](const QRectF &r) {
                return QRectF(view->viewport()->rect()).contains(r);
            });
        };
        QVERIFY(!hitInView());
        emit explorer->lvSearchResults->clicked(result);
        QCOMPARE(view->pageNavigator()->currentPage(), 1);
        QVERIFY(hitInView());

        // First scrolls to the top of the document, then to one viewport height above where the
        // click left the view. In both places the hit is out of sight until the result is
        // activated again.
        for (const int scrolled : {0, view->verticalScrollBar()->value() - view->viewport()->height()}) {
            view->verticalScrollBar()->setValue(scrolled);
            QVERIFY(!hitInView());
            emit explorer->lvSearchResults->activated(result);
            QVERIFY(hitInView());
        }
    }

    void searchHitsAreShadedGreyOnTheWordsTheyFound()
    {
        PdfPage page;
        page.resize(700, 900);
        page.show();
        QVERIFY(page.LoadFromFile(manual()));
        PdfViewer *view = page.gtPDFViewer1;
        explorer->Search("oscillator");
        QTRY_COMPARE(explorer->lvSearchResults->model()->rowCount(), 1);
        emit explorer->lvSearchResults->activated(explorer->lvSearchResults->model()->index(0, 0));
        // The highlight appears after the activation, so it is polled.
        QTRY_VERIFY(!view->HighlightRects().isEmpty());
        const QRect hit = view->HighlightRects().first().toAlignedRect();
        QVERIFY(view->viewport()->rect().contains(hit));
        QVERIFY(hit.width() > hit.height());  // a word on a line, not a page or a dot

        // Without the shading the rectangle holds the word's dark strokes; with it, it is darker.
        auto darkness = [&](const QImage &image) {
            qint64 sum = 0;
            for (int y = hit.top(); y <= hit.bottom(); ++y)
                for (int x = hit.left(); x <= hit.right(); ++x)
                    sum += 255 - qGray(image.pixel(x, y));
            return sum / (qint64(hit.width()) * hit.height());
        };
        // Clearing the results draws the page without shading, giving the plain darkness to
        // compare with.
        view->SetSearchResults(nullptr);
        auto grabbed = [view] { return view->viewport()->grab().toImage(); };
        // The pages are drawn once rendered in the background.
        QTRY_VERIFY2(darkness(grabbed()) > 10, "the rectangle does not stand on the word");
        const qint64 plain = darkness(grabbed());
        view->SetSearchResults(explorer->SearchResults);
        // The shading must raise the mean darkness by more than 20 over the plain drawing.
        QVERIFY(darkness(grabbed()) > plain + 20);

        // A new search replaces the shading.
        explorer->Search("no such words");
        QTRY_VERIFY(view->HighlightRects().isEmpty());
    }

    void aMissingFileLeavesThePageEmptyButShowsTheExplorer()
    {
        // The explorer is hidden first, so the check below shows that even a failed load brings it
        // into view.
        explorer->hide();
        PdfPage page;
        QVERIFY(!page.LoadFromFile(env->root() + "/none.pdf"));
        QVERIFY(page.FileName.isEmpty());
        // No document object remains for a file that does not exist.
        QVERIFY(!page.gtPDFDocument1);
        QVERIFY(!explorer->isHidden());
        QVERIFY(prompter->messages().isEmpty());
    }

    void anUnreadableFileOnAnEmptyPageIsExplainedInThePage()
    {
        // On an empty page an unreadable file is reported in the page's text, with FileName set to
        // that file, and no prompt is raised.
        const QString notPdf = env->writeFile("fake.pdf", "text\r\n");
        PdfPage page;
        QVERIFY(!page.LoadFromFile(notPdf));
        QCOMPARE(page.FileName, notPdf);
        QCOMPARE(page.Problem(), "Unable to show " + notPdf + ": it is not a PDF file, or it is damaged.");
        QVERIFY(prompter->messages().isEmpty());
        // A readable file then takes the page's place.
        QVERIFY(page.LoadFromFile(manual()));
        QVERIFY(page.Problem().isEmpty());
        QCOMPARE(page.FileName, manual());
    }

    void droppingFilesLoadsTheFirstOnly()
    {
        PdfPage page;
        QVERIFY(page.LoadFromFile(manual()));
        // The third file is a broken PDF, and since only the first dropped file is loaded it is
        // never read.
        const QString third = env->writeFile("third.pdf", "%PDF-1.4 broken");
        drop(&page, {manual24(), manual(), third});
        QCOMPARE(page.FileName, manual24());
        // manual24 has 2 pages, so the count confirms that the dropped file replaced the first
        // one.
        QCOMPARE(page.gtPDFDocument1->pageCount(), 2);
        QCOMPARE(explorer->Document(), page.gtPDFDocument1);
        QCOMPARE(titles(explorer->gtPDFOutlineViewer1->model()), QStringList({"Introduction", "Peripheral Pins"}));
        QVERIFY(prompter->messages().isEmpty());
    }

    // A file the viewer cannot read is reported; the page keeps its document and its name, so
    // it never claims to show a file it does not show.
    void anUnreadableDropKeepsWhatThePageShowed()
    {
        PdfPage page;
        QVERIFY(page.LoadFromFile(manual()));
        // Kept to check that the same document object is still shown after the failed drop.
        QPdfDocument *before = page.gtPDFDocument1;
        const QString notPdf = env->writeFile("notes.txt", "plain text, not a PDF");
        drop(&page, {notPdf});
        QCOMPARE(page.FileName, manual());
        QCOMPARE(page.gtPDFDocument1, before);
        QCOMPARE(page.gtPDFViewer1->document(), before);
        // Unlike an empty page, a page that already shows a document reports the failure in
        // exactly one prompt.
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages()[0].startsWith("Unable to show " + notPdf));
    }

    // With two PDF pages the explorer works on the one the user sees, and forgets a closed one.
    void theExplorerFollowsTheVisiblePage()
    {
        // Both pages are children of area. The second loads last, so the explorer first follows
        // it.
        QWidget area;
        auto *first = new PdfPage(&area);
        auto *second = new PdfPage(&area);
        QVERIFY(first->LoadFromFile(manual()));
        QVERIFY(second->LoadFromFile(manual24()));
        QCOMPARE(explorer->Document(), second->gtPDFDocument1);

        // After area is shown, hiding both pages and showing the first again makes it the visible
        // one, and the explorer switches to it.
        area.show();
        second->hide();
        first->hide();
        first->show();
        QCOMPARE(explorer->Document(), first->gtPDFDocument1);
        QCOMPARE(explorer->Viewer(), first->gtPDFViewer1);
        // Four lines: the three top-level titles of manual() plus Xtal.
        QCOMPARE(titles(explorer->gtPDFOutlineViewer1->model()).size(), 4);

        // Deleting the page the explorer follows leaves it with no document and an empty outline.
        delete first;
        QVERIFY(!explorer->Document());
        QCOMPARE(explorer->gtPDFOutlineViewer1->model()->rowCount(), 0);
        delete second;
    }

    void theOutlineTakesTwoThirdsOfTheExplorer_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("outline");
        // The expected outline is the height less a third in integer division: 300 - 100 = 200,
        // 301 - 100 = 201, 302 - 100 = 202, 600 - 200 = 400.
        QTest::newRow("300") << 300 << 200;
        QTest::newRow("301") << 301 << 201;
        QTest::newRow("302") << 302 << 202;
        QTest::newRow("600") << 600 << 400;
    }
    void theOutlineTakesTwoThirdsOfTheExplorer()
    {
        QFETCH(int, height);
        QFETCH(int, outline);
        // The size is set before and after the dock is shown, and pending events are processed
        // before the outline's height is read.
        explorer->resize(262, height);
        dock->show();
        explorer->resize(262, height);
        QCoreApplication::processEvents();
        QCOMPARE(explorer->gtPDFOutlineViewer1->height(), outline);
    }
};

QTEST_MAIN(tst_PdfPage)
#include "tst_PdfPage.moc"
