// Document pages on real files: pictures through Qt's readers, documents converted by a
// stand-in LibreOffice on PATH (and what the page says without one), dropped files.
#include "pages/DocumentPage.h"
#include "pages/PdfViewer.h"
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
    // A stand-in for LibreOffice: logs its arguments and "converts" by copying a manual.
    void installFakeOffice()
    {
        const QString manual = TestEnvironment::fixtureCompiler() + "/Docs/1 - Tavrin Compiler Manual.pdf";
        const QString script = env->writeFile("bin/soffice",
            ("#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$@\" >> '" + env->root() + "/office.log'\n"
             "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
             "name=$(basename \"$1\"); cp '" + manual + "' \"$out/${name%.*}.pdf\"\n").toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (env->root() + "/bin").toUtf8());
    }
    int officeRuns() { return env->readFile(env->root() + "/office.log").count('\n'); }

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
        QCOMPARE(page.PageType, ptDoc);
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
        installFakeOffice();
        const QString doc = env->writeFile("docs/Circuit notes.docx", "PK fake docx");
        DocumentPage page;
        QVERIFY(page.LoadFromFile(doc));
        QVERIFY2(page.Problem().isEmpty(), qPrintable(page.Problem()));
        QCOMPARE(page.gtDocumentViewer1->currentWidget(), page.DocumentView);
        QCOMPARE(page.DocumentView->document()->pageCount(), 3);
        QCOMPARE(officeRuns(), 1);
        QVERIFY(env->readFile(env->root() + "/office.log").contains("--convert-to pdf --outdir " + env->root().toUtf8() +
                                                                    "/cache/TavrinStudio/documents/"));

        DocumentPage again;
        QVERIFY(again.LoadFromFile(doc));
        QCOMPARE(again.DocumentView->document()->pageCount(), 3);
        QCOMPARE(officeRuns(), 1);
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
        QCOMPARE(page.Problem(),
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
