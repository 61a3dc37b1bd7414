// Document pages on real files: pictures through Qt's readers, documents converted by the real
// LibreOffice (and what the page says without one, for a damaged or empty document, when a
// conversion is stopped), a stand-in LibreOffice that waits for the test for conversions that
// must not end before it says so, dropped files.
#include "pages/DocumentPage.h"
#include "pages/DocumentConverter.h"
#include "FakeOffice.h"
#include "RealOffice.h"
#include "pages/PdfViewer.h"
#include "ProcessRunner.h"
#include "ScriptedPrompter.h"
#include "ShownDocuments.h"
#include "TestEnvironment.h"

#include <QDropEvent>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

// Each test gets a fresh environment and prompter, and PATH and XDG_CACHE_HOME are redirected into
// that environment, then restored in cleanup.
class tst_DocumentPage : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    // These hold the environment values that init overwrites, so cleanup can put them back even
    // after a failed test.
    QByteArray savedPath, savedCache;

    // Writes a 4 by 3 red image under the given name and Qt format name, and returns its full
    // path. The 4 by 3 size is what the picture tests compare against.
    QString picture(const QString &name, const char *format)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = env->root() + "/" + name;
        image.save(path, format);
        return path;
    }

private slots:
    void initTestCase()
    {
        QString why;
        // RealOffice::prepare must succeed once for the whole case; if it fails, the case stops
        // with the reason it gives.
        QVERIFY2(RealOffice::prepare(why), qPrintable(why));
    }
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        savedPath = qgetenv("PATH");
        savedCache = qgetenv("XDG_CACHE_HOME");
        // Everything a conversion puts in the cache stays inside this test's folder. The cache
        // checks of each test see only that test's work.
        qputenv("XDG_CACHE_HOME", (env->root() + "/cache").toUtf8());
        // PATH names only a folder inside the environment, so with no office set up, no soffice is
        // found. withoutLibreOfficeThePageNamesTheMissingProgram depends on this.
        qputenv("PATH", (env->root() + "/empty").toUtf8());
    }
    void cleanup()
    {
        qputenv("PATH", savedPath);
        qputenv("XDG_CACHE_HOME", savedCache);
        prompter.reset();
        env.reset();
    }

    void picturesShowWithQtReaders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        // The rows cover an upper-case extension (p.BMP) and .jpe as well as .jpeg, each written
        // in the format named.
        QTest::newRow("png") << "p.png" << QByteArray("PNG");
        QTest::newRow("bmp") << "p.BMP" << QByteArray("BMP");
        QTest::newRow("jpeg") << "p.jpeg" << QByteArray("JPEG");
        QTest::newRow("jpe") << "p.jpe" << QByteArray("JPEG");
    }
    void picturesShowWithQtReaders()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString path = picture(name, format.constData());
        DocumentPage page;
        QVERIFY(page.LoadFromFile(path));
        QCOMPARE(page.FileName, path);
        // A readable picture switches the viewer stack to PictureArea.
        QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.PictureArea);
        QCOMPARE(page.Picture->pixmap().size(), QSize(4, 3));
        QVERIFY(page.Problem().isEmpty());
    }

    void tiffNeedsItsReader()
    {
        const bool reader = QImageReader::supportedImageFormats().contains("tiff");
        // Without a TIFF reader, a short byte string is written under the .tif name. The page must
        // then name the package that provides the reader.
        const QString path = reader ? picture("t.tif", "TIFF") : env->writeFile("t.tif", "II*\0\x08\0\0\0");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(path));
        if (reader) {
            QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.PictureArea);
        } else {
            QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.lblProblem);
            QVERIFY2(page.Problem().contains("qt6-image-formats-plugins"), qPrintable(page.Problem()));
        }
    }

    void aDamagedPictureIsExplainedInThePage()
    {
        // The file is named and begun like a PNG but holds no image. The page explains the failure
        // in its own text.
        const QString path = env->writeFile("broken.png", "\x89PNG\r\n\x1a\n not really");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(path));
        QVERIFY(page.Problem().startsWith("The picture broken.png cannot be read"));
        // An empty message list shows the problem went to the page, not to a prompt.
        QVERIFY(prompter->messages().isEmpty());
    }

    void documentsAreConvertedOnceAndShownAsPdf()
    {
        RealOffice office(*env);
        // The target path puts spaces and a non-ASCII letter in the folder names. The cache entry
        // checked below keeps the document's base name with a .pdf extension.
        const QString doc = office.document("one.docx", "docs/Meine Notizen \u00e9/Circuit notes.docx");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(doc));
        // settled waits until every listed page has finished its conversion, whether shown or
        // failed.
        QVERIFY(ShownDocuments::settled({&page}));
        QVERIFY2(ShownDocuments::text(page).contains("One"), qPrintable(ShownDocuments::text(page)));
        QCOMPARE(page.DocumentView->document()->pageCount(), 1);
        QCOMPARE(office.documentEntries().size(), 1);
        QVERIFY(office.documentEntries().first().endsWith("/Circuit notes.pdf"));
        // No conversion folder may remain once the conversion has ended.
        QCOMPARE(office.conversionFolders(), QStringList());

        // The cached conversion shows at once.
        DocumentPage again;
        QVERIFY(again.LoadFromFile(doc));
        // A second page on the same file finds the cached PDF: it shows DocumentView straight
        // away, and no LibreOffice runs.
        QCOMPARE(again.gtDocumentViewer1->currentWidget(), again.DocumentView);
        QCOMPARE(again.DocumentView->document()->pageCount(), 1);
        QVERIFY(!office.running());
    }

    // Each conversion has LibreOffice to itself: none hands its document to another and waits.
    void documentsOpenedTogetherAllShow_data()
    {
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("two") << QStringList{"one.docx", "notes.doc"} << QStringList{"One", "Notes"};
        QTest::newRow("three") << QStringList{"one.docx", "two.docx", "three.docx"}
                               << QStringList{"One", "Two", "Three"};
        QTest::newRow("metafiles") << QStringList{"drawing.wmf", "drawing.emf"} << QStringList{"Drawing", "Drawing"};
    }
    void documentsOpenedTogetherAllShow()
    {
        QFETCH(QStringList, made);
        QFETCH(QStringList, words);
        RealOffice office(*env);
        // The vector owns the pages, and the list holds plain pointers to them for settled and the
        // checks.
        std::vector<std::unique_ptr<DocumentPage>> pages;
        QList<DocumentPage *> all;
        for (const QString &name : made) {
            pages.push_back(std::make_unique<DocumentPage>());
            all << pages.back().get();
            // Every document is loaded before any is waited on, so their conversions overlap.
            QVERIFY(all.last()->LoadFromFile(office.document(name, "docs/" + name)));
        }
        QVERIFY(ShownDocuments::settled(all));
        for (qsizetype i = 0; i < all.size(); ++i)
            QVERIFY2(ShownDocuments::text(*all[i]).contains(words[i]), qPrintable(made[i] + ": " + ShownDocuments::text(*all[i])));
        // One cache entry for each document, and no work files left in conversion folders or
        // outside them.
        QCOMPARE(office.documentEntries().size(), made.size());
        QCOMPARE(office.conversionFolders(), QStringList());
        QCOMPARE(office.leftOutside(), QStringList());
    }

    // LibreOffice is asked to read the file as what its name says, so a damaged one is refused
    // rather than shown as pages of stray characters; an empty one is named as such. Nothing of
    // the attempt stays in the cache.
    void aDamagedOrEmptyDocumentIsExplained_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // Builds 3000 bytes from a fixed formula, the same on every run. Written under a .doc or
        // .docx name, they are not a document of that kind.
        QByteArray random;
        for (int i = 0; i < 3000; ++i)
            random += char((i * 7919 + i / 13 * 104729) % 251);
        QTest::newRow("damaged docx") << "Damaged.docx" << random
                                      << "LibreOffice could not convert Damaged.docx to PDF.";
        QTest::newRow("damaged doc") << "Damaged.doc" << random << "LibreOffice could not convert Damaged.doc to PDF.";
        QTest::newRow("empty doc") << "Empty.doc" << QByteArray()
                                   << "The file Empty.doc is empty, so there is nothing to show.";
        QTest::newRow("empty docx") << "Empty.docx" << QByteArray()
                                    << "The file Empty.docx is empty, so there is nothing to show.";
    }
    void aDamagedOrEmptyDocumentIsExplained()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        RealOffice office(*env);
        DocumentPage page;
        // writeFile returns the full path of the file it wrote, which is loaded straight away.
        QVERIFY(page.LoadFromFile(env->writeFile(name, bytes)));
        QVERIFY(ShownDocuments::settled({&page}));
        QCOMPARE(page.Problem(), problem);
        // A failed or empty document adds no cache entry and leaves no files behind.
        QCOMPARE(office.documentEntries(), QStringList());
        QCOMPARE(office.conversionFolders(), QStringList());
        QCOMPARE(office.leftOutside(), QStringList());
        QVERIFY(prompter->messages().isEmpty());
    }

    // The page returns at once and says what it waits for; nothing holds the program's close.
    void aConversionLeavesTheProgramWorking()
    {
        RealOffice office(*env);
        const QString doc = office.document("one.docx", "Circuit notes.docx");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(doc));
        QCOMPARE(page.FileName, doc);
        QVERIFY2(page.Problem().isEmpty(), qPrintable(page.Problem()));
        // Right after LoadFromFile the page shows pnlConverting, with a label naming the file and
        // LibreOffice.
        QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.pnlConverting);
        QCOMPARE(page.lblConverting->text(), QString("Converting Circuit notes.docx to PDF with LibreOffice..."));
        // Waits up to 60 seconds for LibreOffice to start before checking the shell state.
        QVERIFY(QTest::qWaitFor([&office] { return office.running(); }, 60000));
        // This is checked while the conversion is still running, since office.running() has just
        // turned true.
        QVERIFY(!ShellState.ExtAppActive);
        QVERIFY(ShownDocuments::settled({&page}));
        QVERIFY2(ShownDocuments::text(page).contains("One"), qPrintable(ShownDocuments::text(page)));
    }

    // A few conversions run at once and the others wait their turn; the time limit counts a
    // conversion's own work, not its wait.
    void conversionsBeyondAFewWaitTheirTurnWithTimeOfTheirOwn()
    {
        FakeOffice office(*env, FakeOffice::Pace::WhenAllowed);
        const int most = DocumentConversion::MostAtOnce;
        const int limit = DocumentConversion::TimeLimitMs;
        // The shorter limit is in force only while the pages load, and is restored just after.
        // Each conversion takes its limit when its page loads, yet the first ones are still
        // stopped after 3 seconds.
        DocumentConversion::TimeLimitMs = 3000;
        std::vector<std::unique_ptr<DocumentPage>> pages;
        // Two pages more than MostAtOnce, so exactly two must wait.
        for (int i = 0; i < most + 2; ++i) {
            pages.push_back(std::make_unique<DocumentPage>());
            QVERIFY(pages.back()->LoadFromFile(env->writeFile(QString("doc%1.docx").arg(i), "PK fake docx")));
        }
        DocumentConversion::TimeLimitMs = limit;
        QTRY_COMPARE(office.runs(), most);
        // Waiting half a second more shows that no waiting conversion slipped in while the first
        // ones run.
        QTest::qWait(500);
        QCOMPARE(office.runs(), most);

        // The first ones overrun and are stopped; the others start then, with their full time.
        for (int i = 0; i < most; ++i)
            QTRY_VERIFY2(pages[i]->Problem().contains("within 3 seconds"), qPrintable(pages[i]->Problem()));
        // A waiting conversion starts only when one of the first is stopped, so the count reaches
        // most + 2 only then.
        QTRY_COMPARE(office.runs(), most + 2);
        for (int i = most; i < most + 2; ++i)
            QCOMPARE(pages[i]->gtDocumentViewer1->currentWidget(), pages[i]->pnlConverting);
        office.allow();
        for (int i = most; i < most + 2; ++i)
            QTRY_VERIFY2(pages[i]->gtDocumentViewer1->currentWidget() == pages[i]->DocumentView,
                         qPrintable(pages[i]->Problem()));
    }

    // Stopped at its time limit or by the page's close, a conversion leaves nothing: no
    // LibreOffice, no temporary files in the system's folder or the cache, no cache entry.
    void aStoppedConversionLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("timeLimit");
        QTest::newRow("time limit") << true;
        QTest::newRow("page closed") << false;
    }
    void aStoppedConversionLeavesNothingBehind()
    {
        QFETCH(bool, timeLimit);
        RealOffice office(*env);
        const int limit = DocumentConversion::TimeLimitMs;
        // The page-closed row uses a 600000 ms limit, so only closing the page can stop it.
        DocumentConversion::TimeLimitMs = timeLimit ? 3000 : 600000;
        auto page = std::make_unique<DocumentPage>();
        QVERIFY(page->LoadFromFile(office.document("long.docx", "long.docx")));
        DocumentConversion::TimeLimitMs = limit;
        if (timeLimit) {
            QVERIFY(ShownDocuments::settled({page.get()}));
            QCOMPARE(page->Problem(), QString("LibreOffice did not convert long.docx to PDF within 3 seconds, so it "
                                              "was stopped. Open the document again to try once more."));
        } else {
            // The page is closed only once LibreOffice is working on the document, so the stop
            // happens mid-conversion.
            QVERIFY(QTest::qWaitFor([&office] { return office.working(); }, 60000));
            page.reset();
        }
        // Both rows end with the same checks: no LibreOffice process, no cache entry, nothing
        // outside, no conversion folders.
        QVERIFY(!office.running());
        QCOMPARE(office.documentEntries(), QStringList());
        QCOMPARE(office.leftOutside(), QStringList());
        QCOMPARE(office.conversionFolders(), QStringList());
    }

    void withoutLibreOfficeThePageNamesTheMissingProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("doc") << "a.doc";
        QTest::newRow("docx") << "a.docx";
        QTest::newRow("wmf") << "a.wmf";
        // The upper-case .EMF checks that the extension is matched in any letter case.
        QTest::newRow("emf") << "a.EMF";
    }
    void withoutLibreOfficeThePageNamesTheMissingProgram()
    {
        QFETCH(QString, name);
        const QString doc = env->writeFile(name, "data");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(doc));
        QCOMPARE(page.FileName, doc);
        // QTRY_COMPARE polls for the problem rather than reading it once right after LoadFromFile.
        QTRY_COMPARE(page.Problem(),
                     "LibreOffice is needed to show this document, but the program \"soffice\" is not installed.");
    }

    void aMissingFileLeavesThePageAsItWas()
    {
        const QString shown = picture("shown.png", "PNG");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(shown));
        // A missing file returns false, and the page keeps its name and the picture it showed.
        QVERIFY(!page.LoadFromFile(env->root() + "/gone.png"));
        QCOMPARE(page.FileName, shown);
        QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.PictureArea);
    }

    void aDroppedFileLoadsTheFirstOnly()
    {
        const QString first = picture("first.png", "PNG");
        const QString second = picture("second.bmp", "BMP");
        DocumentPage page;
        // The mime data is made on the heap and deleted only after both events have been sent,
        // since each event refers to it.
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &enter);
        // The drag must be accepted on entering; otherwise the drop would not be meaningful for
        // the page.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &dropped);
        delete data;
        // Only the first of the two URLs is loaded; the second file is never shown.
        QCOMPARE(page.FileName, first);
    }
};

QTEST_MAIN(tst_DocumentPage)
#include "tst_DocumentPage.moc"
