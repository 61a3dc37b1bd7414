// The program's own dialogs, answered by a timer the way a user would fill them in.
#include "QtPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

class tst_QtPrompter : public QObject {
    Q_OBJECT

    // Types the name into the save dialog once it is up, and accepts it.
    static void typeIntoSaveDialog(const QString &name)
    {
        QTimer::singleShot(0, [name] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(edit);
            edit->setText(name);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    // Notes the window the next message box shows above, and answers it.
    static void answerTheNextMessage(QPointer<QWidget> &parent)
    {
        QTimer::singleShot(0, [&parent] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            parent = box->parentWidget();
            box->done(QMessageBox::Ok);
        });
    }

    // Notes, once the dialog lists the folder's files, whether each column of its list is as wide
    // as what it shows and lies in sight without scrolling sideways; then cancels the dialog.
    static void checkTheColumnsOfTheNextFileDialog(QString &cut, int files)
    {
        QTimer::singleShot(0, [&cut, files] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *list = dialog->findChild<QTreeView *>("treeView");
            QVERIFY(list && list->isVisible());
            QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), files);
            QApplication::processEvents();  // the columns are fitted once the folder is read
            QHeaderView *header = list->header();
            for (int column = 0; column < header->count(); ++column) {
                const QString name = list->model()->headerData(column, Qt::Horizontal).toString();
                // A cell's text and the margins the list keeps on both sides of it.
                const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
                int needed = header->sectionSizeHint(column);
                for (int row = 0; row < files; ++row) {
                    const QString text = list->model()->index(row, column, list->rootIndex()).data().toString();
                    needed = std::max(needed, list->fontMetrics().horizontalAdvance(text) + margins);
                }
                if (column > 0 && header->sectionSize(column) < needed)
                    cut += QString("%1 %2 < %3; ").arg(name).arg(header->sectionSize(column)).arg(needed);
                if (header->sectionViewportPosition(column) + header->sectionSize(column) > list->viewport()->width())
                    cut += name + " out of sight; ";
            }
            dialog->reject();
        });
    }

private slots:
    // At the dialogs' own size the Size, Type and Date columns show their texts whole ("782 bytes",
    // "plain text document", the date and time), and the names take the width left.
    void theFileListsColumnsFitTheirTexts_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save as") << true;
    }
    void theFileListsColumnsFitTheirTexts()
    {
        QFETCH(bool, save);
        QTemporaryDir dir;
        for (const QString &name : {QString("blink.bas"), QString("notes.txt")}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(782, 'x'));
        }
        QtPrompter prompter;
        QString cut;
        checkTheColumnsOfTheNextFileDialog(cut, 2);
        if (save)
            prompter.saveFileName("Save File As", dir.path(), "Any File|*.*", "Untitled.bas");
        else
            prompter.openFileName("Open Existing File", dir.path(), "Any File|*.*");
        QCOMPARE(cut, QString());
    }

    // A form kept on top of the others gets its message above it, also while another window is
    // the active one (as just after an earlier box closed): under the form, the box would wait
    // for an answer the user cannot see.
    void aMessageShowsAboveTheFormThatAsks()
    {
        QWidget main;
        main.resize(400, 300);
        main.show();
        QDialog onTop(&main, Qt::Dialog | Qt::WindowStaysOnTopHint);
        auto *asking = new QPushButton("OK", &onTop);
        onTop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&onTop));
        QApplication::setActiveWindow(&main);
        QCOMPARE(QApplication::activeWindow(), &main);

        QtPrompter prompter;
        QPointer<QWidget> parent;
        answerTheNextMessage(parent);
        QCOMPARE(prompter.message(MsgKind::Information, "The page is read-only", mbOK, asking), mbOK);
        QCOMPARE(parent.data(), &onTop);

        // Without an owner, or while the owner is hidden, above the active window.
        QApplication::setActiveWindow(&main);
        answerTheNextMessage(parent);
        prompter.message(MsgKind::Information, "No owner", mbOK);
        QCOMPARE(parent.data(), &main);
        onTop.hide();
        QApplication::setActiveWindow(&main);
        answerTheNextMessage(parent);
        prompter.message(MsgKind::Information, "Hidden owner", mbOK, asking);
        QCOMPARE(parent.data(), &main);
    }

    // While no window is active (the focus went to another program, or the window that had it
    // closed), a question without an owner shows over the program's main window, not loose on
    // the screen; a file dialog too.
    void withoutAnActiveWindowAQuestionShowsOverTheMainWindow()
    {
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QtPrompter prompter;
        QPointer<QWidget> parent;
        QApplication::setActiveWindow(nullptr);
        answerTheNextMessage(parent);
        prompter.message(MsgKind::Confirmation, "p.bas has changed, save changes?", mbYes | mbNo | mbCancel);
        QCOMPARE(parent.data(), &main);

        QApplication::setActiveWindow(nullptr);
        QTimer::singleShot(0, [&parent] {
            QWidget *dialog = QApplication::activeModalWidget();
            parent = dialog ? dialog->parentWidget() : nullptr;
            if (dialog)
                dialog->close();
        });
        prompter.openFileName("Open", QDir::tempPath(), "Any File|*.*");
        QCOMPARE(parent.data(), &main);

        // An active window keeps its questions.
        QApplication::setActiveWindow(&other);
        answerTheNextMessage(parent);
        prompter.message(MsgKind::Information, "Read-only", mbOK);
        QCOMPARE(parent.data(), &other);
    }

    void aNameTypedWithoutExtensionGetsTheSuggestionsOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("folderGiven");  // else the dialog starts in the working folder
        QTest::newRow("no extension") << "prog" << "Untitled.bas" << "prog.bas" << true;
        QTest::newRow("own extension") << "prog.inc" << "Untitled.bas" << "prog.inc" << true;
        QTest::newRow("no suggestion") << "prog" << "" << "prog" << true;
        QTest::newRow("a pattern suggested, no extension") << "README" << "*.*" << "README" << true;
        QTest::newRow("a pattern of one kind suggested") << "prog" << "*.bas" << "prog.bas" << true;
        QTest::newRow("no folder") << "prog" << "Untitled.bas" << "prog.bas" << false;
    }
    void aNameTypedWithoutExtensionGetsTheSuggestionsOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, suggested);
        QFETCH(QString, saved);
        QFETCH(bool, folderGiven);
        QTemporaryDir dir;
        const QString working = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QtPrompter prompter;
        typeIntoSaveDialog(typed);
        const QString file = prompter.saveFileName("Save File As", folderGiven ? dir.path() : QString(),
                                                   "Basic Files (.bas)|*.bas|Any File|*.*", suggested);
        QDir::setCurrent(working);
        QCOMPARE(file, dir.path() + "/" + saved);
    }
};

QTEST_MAIN(tst_QtPrompter)
#include "tst_QtPrompter.moc"
