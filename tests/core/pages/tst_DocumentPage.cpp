// Document pages on real files: pictures through Qt's readers, documents converted by a
// stand-in LibreOffice on PATH (and what the page says without one or while it works), dropped
// files.
#include "pages/DocumentPage.h"
#include "pages/DocumentConverter.h"
#include "FakeOffice.h"
#include "pages/PdfViewer.h"
#include "ProcessRunner.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QDropEvent>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPdfDocument>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

class tst_DocumentPage : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    QByteArray savedPath, savedCache;

    QString picture(const QString &name, const char *format)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = env->root() + "/" + name;
        image.save(path, format);
        return path;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        savedPath = qgetenv("PATH");
        savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", (env->root() + "/cache").toUtf8());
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
        QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.PictureArea);
        QCOMPARE(page.Picture->pixmap().size(), QSize(4, 3));
        QVERIFY(page.Problem().isEmpty());
    }

    void tiffNeedsItsReader()
    {
        const bool reader = QImageReader::supportedImageFormats().contains("tiff");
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
        const QString path = env->writeFile("broken.png", "\x89PNG\r\n\x1a\n not really");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(path));
        QVERIFY(page.Problem().startsWith("The picture broken.png cannot be read"));
        QVERIFY(prompter->messages().isEmpty());
    }

    void documentsAreConvertedOnceAndShownAsPdf()
    {
        FakeOffice office(*env, FakeOffice::Pace::AtOnce);
        const QString doc = env->writeFile("docs/Circuit notes.docx", "PK fake docx");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(doc));
        QTRY_COMPARE(page.gtDocumentViewer1->currentWidget(), page.DocumentView);
        QVERIFY2(page.Problem().isEmpty(), qPrintable(page.Problem()));
        QCOMPARE(page.DocumentView->document()->pageCount(), 3);
        QCOMPARE(office.runs(), 1);
        QVERIFY(env->readFile(env->root() + "/office.log").contains("--convert-to pdf --outdir " + env->root().toUtf8() +
                                                                    "/cache/TavrinStudio/documents/"));

        // The cached conversion shows at once.
        DocumentPage again;
        QVERIFY(again.LoadFromFile(doc));
        QCOMPARE(again.gtDocumentViewer1->currentWidget(), again.DocumentView);
        QCOMPARE(again.DocumentView->document()->pageCount(), 3);
        QCOMPARE(office.runs(), 1);
    }

    // The page returns at once and says what it waits for; nothing holds the program's close.
    void aSlowConversionLeavesTheProgramWorking()
    {
        FakeOffice office(*env, FakeOffice::Pace::WhenAllowed);
        const QString doc = env->writeFile("Circuit notes.docx", "PK fake docx");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(doc));
        QCOMPARE(page.FileName, doc);
        QVERIFY2(page.Problem().isEmpty(), qPrintable(page.Problem()));
        QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.pnlConverting);
        QCOMPARE(page.lblConverting->text(), QString("Converting Circuit notes.docx to PDF with LibreOffice..."));
        QTRY_VERIFY(office.running());
        QVERIFY(!ShellState.ExtAppActive);
        office.allow();
        QTRY_COMPARE(page.gtDocumentViewer1->currentWidget(), page.DocumentView);
        QCOMPARE(page.DocumentView->document()->pageCount(), 3);
    }

    void aConversionOverItsTimeIsEndedAndSaysSo()
    {
        FakeOffice office(*env, FakeOffice::Pace::Never);
        const int limit = DocumentConversion::TimeLimitMs;
        DocumentConversion::TimeLimitMs = 300;
        const QString doc = env->writeFile("slow.doc", "fake doc");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(doc));
        DocumentConversion::TimeLimitMs = limit;
        QTRY_VERIFY2(!page.Problem().isEmpty(), "no word from the page");
        QCOMPARE(page.Problem(), QString("LibreOffice did not convert slow.doc to PDF within 0.3 seconds, so it "
                                         "was stopped. Open the document again to try once more."));
        QTRY_VERIFY(!office.running());
        QVERIFY(!QFileInfo::exists(DocumentConverter::cachedPdf(doc)));
    }

    void closingThePageEndsItsConversion()
    {
        FakeOffice office(*env, FakeOffice::Pace::WhenAllowed);
        auto page = std::make_unique<DocumentPage>();
        QVERIFY(page->LoadFromFile(env->writeFile("a.docx", "PK")));
        QTRY_VERIFY(office.running());
        page.reset();
        QTRY_VERIFY(!office.running());
    }

    void withoutLibreOfficeThePageNamesTheMissingProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("doc") << "a.doc";
        QTest::newRow("docx") << "a.docx";
        QTest::newRow("wmf") << "a.wmf";
        QTest::newRow("emf") << "a.EMF";
    }
    void withoutLibreOfficeThePageNamesTheMissingProgram()
    {
        QFETCH(QString, name);
        const QString doc = env->writeFile(name, "data");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(doc));
        QCOMPARE(page.FileName, doc);
        QTRY_COMPARE(page.Problem(),
                     "LibreOffice is needed to show this document, but the program \"soffice\" is not installed.");
    }

    void aMissingFileLeavesThePageAsItWas()
    {
        const QString shown = picture("shown.png", "PNG");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(shown));
        QVERIFY(!page.LoadFromFile(env->root() + "/gone.png"));
        QCOMPARE(page.FileName, shown);
        QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.PictureArea);
    }

    void aDroppedFileLoadsTheFirstOnly()
    {
        const QString first = picture("first.png", "PNG");
        const QString second = picture("second.bmp", "BMP");
        DocumentPage page;
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &dropped);
        delete data;
        QCOMPARE(page.FileName, first);
    }
};

QTEST_MAIN(tst_DocumentPage)
#include "tst_DocumentPage.moc"
