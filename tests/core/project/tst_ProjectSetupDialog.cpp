// The project setup dialog on its real form, in a running program: the device list by series,
// the wizard's steps for a new and for an existing main source, and the details of Edit Project.
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "editor/EditorPage.h"
#include "MainWindowRun.h"
#include "project/ProjectSetupDialog.h"
#include "mainwindow/MainWindow.h"
#include "settings/Settings.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <memory>

class tst_ProjectSetupDialog : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        run = std::make_unique<Run>();
        sources = env->root() + "/src";
        QDir().mkpath(sources);
        AppPreferences prefs = IDESettings->Preferences();
        prefs.DefSourcePath = sources;
        IDESettings->SetPreferences(prefs);
        // A compiler folder of our own: a lower-case "p", a file of no device, a folder named
        // like a device file.
        for (const char *name : {"P18F452.ppi", "P16F877.ppi", "p16f84.ppi", "P24FJ64GA002.ppi",
                                 "P33FJ128GP802.ppi", "readme.txt"})
            env->writeFile(QString("compiler/Includes/PPI/") + name, "CORE=16\r\n");
        QDir().mkpath(env->root() + "/compiler/Includes/PPI/PX.ppi");
        setup()->PPIPath = env->root() + "/compiler";
        setup()->cmbSeries->setCurrentIndex(0);
        setup()->cmbSeriesChange();
        prompter->asked.clear();
    }
    void cleanup()
    {
        setup()->hide();
        run.reset();
        prompter.reset();
        env.reset();
    }

    void creationFillsTheBoxes();
    void aDialogShownListsEveryDeviceOfItsFolder();
    void seriesNarrowTheDeviceList_data();
    void seriesNarrowTheDeviceList();
    void firstStepShowsTheChoiceOnly();
    void newSourceNeedsAFolderAndAValidName_data();
    void newSourceNeedsAFolderAndAValidName();
    void theFolderBoxShowsAnOrdinaryPathWhole();
    void newRefillsTheDevicesForAllSeries();
    void browsePutsTheChosenFolderInTheBox();
    void existingSourceFillsTheDetails_data();
    void existingSourceFillsTheDetails();
    void cancelledOpenDialogKeepsTheWizard();
    void editModeShowsTheDetails();
    void cancelAndEscape();
    void centredOnTheMainWindowEachTime();
    void eachStepIsCentredWhereverTheDialogWasReported();

private:
    static ProjectSetupDialog *setup() { return fmProjSetup; }
    static QStringList devices()
    {
        QStringList out;
        for (int i = 0; i < setup()->cmbTargetDevice->count(); ++i)
            out << setup()->cmbTargetDevice->itemText(i);
        return out;
    }
    static void chooseSeries(int index)
    {
        setup()->cmbSeries->setCurrentIndex(index);
        emit setup()->cmbSeries->activated(index);
    }
    void showIn(tProjSetupMode mode)
    {
        setup()->SetUpMode = mode;
        setup()->setResult(-1);
        setup()->show();
        QVERIFY(QTest::qWaitForWindowExposed(setup()));
    }

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Run> run;
    QString sources;
};

void tst_ProjectSetupDialog::creationFillsTheBoxes()
{
    ProjectSetupDialog *d = setup();
    QCOMPARE(d->windowTitle(), QString("Project Setup"));
    QStringList series;
    for (int i = 0; i < d->cmbSeries->count(); ++i)
        series << d->cmbSeries->itemText(i);
    QCOMPARE(series, (QStringList{"All", "10", "12", "16", "18", "24", "33"}));
    QCOMPARE(d->spedClockSpeed->minimum(), 3);
    QCOMPARE(d->spedClockSpeed->maximum(), 1000);
    QVERIFY(d->cmbTargetDevice->isEditable());
    QVERIFY(d->htmlProjDetails->text().contains("Enter the project name, this will be the name of your main program"));
}

// The folder is read when the list is first needed: the first showing lists every device, and
// a list already filled (Edit Project selects the project's device before showing) stays.
void tst_ProjectSetupDialog::aDialogShownListsEveryDeviceOfItsFolder()
{
    AppPreferences prefs = IDESettings->Preferences();
    prefs.CompilerPath = env->root() + "/compiler";
    IDESettings->SetPreferences(prefs);
    for (const bool edited : {false, true}) {
        ProjectSetupDialog d;
        d.SetUpMode = edited ? smEdit : smNew;
        if (edited) {
            d.cmbSeries->setCurrentIndex(3);
            d.cmbSeriesChange();
            d.cmbTargetDevice->setEditText("16F84A");
        }
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QStringList shown;
        for (int i = 0; i < d.cmbTargetDevice->count(); ++i)
            shown << d.cmbTargetDevice->itemText(i);
        const QStringList every{"16F877", "18F452", "24FJ64GA002", "33FJ128GP802", "p16f84"};
        QCOMPARE(shown, edited ? QStringList{"16F877"} : every);
        QCOMPARE(d.cmbTargetDevice->currentText(), edited ? QString("16F84A") : QString("16F877"));
    }
}

void tst_ProjectSetupDialog::seriesNarrowTheDeviceList_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<QStringList>("expected");
    // Files only, named without an upper-case "P", in the order of those names.
    QTest::newRow("All") << 0 << QStringList{"16F877", "18F452", "24FJ64GA002", "33FJ128GP802", "p16f84"};
    QTest::newRow("16: a lower-case p is part of the name") << 3 << QStringList{"16F877"};
    QTest::newRow("24") << 5 << QStringList{"24FJ64GA002"};
    QTest::newRow("10: none") << 1 << QStringList{};
}

void tst_ProjectSetupDialog::seriesNarrowTheDeviceList()
{
    QFETCH(int, series);
    QFETCH(QStringList, expected);
    chooseSeries(series);
    QCOMPARE(devices(), expected);
    QCOMPARE(setup()->cmbTargetDevice->currentIndex(), expected.isEmpty() ? -1 : 0);
}

void tst_ProjectSetupDialog::firstStepShowsTheChoiceOnly()
{
    showIn(smNew);
    ProjectSetupDialog *d = setup();
    QVERIFY(d->pnlNewProj->isVisible());
    QVERIFY(!d->pnlProjDetails->isVisible());
    QCOMPARE(d->btnOK->text(), QString("Next"));
    QVERIFY(!d->btnOK->isEnabled());
    QVERIFY(!d->rbNewProj->isChecked() && !d->rbExisting->isChecked());
    QVERIFY(!d->edProjDir->isVisible() && !d->btnBrowse->isVisible());
    QVERIFY(d->htmlNewProj->text().contains("Starting a New Project"));
}

void tst_ProjectSetupDialog::newSourceNeedsAFolderAndAValidName_data()
{
    QTest::addColumn<QString>("folder");  // relative to the test's root; "-" for an empty box
    QTest::addColumn<bool>("canGoOn");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("mainSource");  // relative to the test's root
    QTest::addColumn<QString>("projectName");
    QTest::newRow("name with the source extension") << "src" << true << "Blinky.bas" << true << "src/Blinky.bas"
                                                    << "Blinky";
    QTest::newRow("dot inside, folder with separator") << "src/" << true << "my.proj" << true << "src/my.bas"
                                                       << "my";
    QTest::newRow("blank inside") << "src" << true << "My Project" << true << "src/My Project.bas" << "My Project";
    QTest::newRow("device name is reserved") << "src" << true << "con" << false << "" << "";
    QTest::newRow("empty name") << "src" << true << "" << false << "" << "";
    // A source already there would be overwritten by the new one at the first save.
    QTest::newRow("main source exists") << "src" << true << "taken" << false << "" << "";
    // The source would land at the file system's root, or in a folder that is not there.
    QTest::newRow("empty folder") << "-" << false << "" << false << "" << "";
    QTest::newRow("missing folder") << "gone" << false << "" << false << "" << "";
}

void tst_ProjectSetupDialog::newSourceNeedsAFolderAndAValidName()
{
    QFETCH(QString, folder);
    QFETCH(bool, canGoOn);
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(QString, mainSource);
    QFETCH(QString, projectName);
    env->writeFile("src/taken.bas", "' mine\r\n");
    showIn(smNew);
    ProjectSetupDialog *d = setup();
    d->rbNewProj->click();
    QCOMPARE(int(d->SetUpMode), int(smNew));
    QCOMPARE(d->edProjDir->text(), sources);
    QVERIFY(d->edProjDir->isVisible() && d->btnBrowse->isVisible());
    d->edProjDir->setText(folder == "-" ? QString() : env->root() + "/" + folder);
    QCOMPARE(d->btnOK->isEnabled(), canGoOn);
    if (!canGoOn)
        return;
    d->btnOK->click();
    QCOMPARE(int(d->SetUpMode), int(smNewNew));
    QVERIFY(d->pnlProjDetails->isVisible() && !d->pnlNewProj->isVisible());
    QCOMPARE(d->btnOK->text(), QString("OK"));
    QVERIFY(d->edProjName->isEnabled());
    QVERIFY(!d->btnOK->isEnabled());  // until a valid name is typed
    QTest::keyClicks(d->edProjName, name);
    QCOMPARE(d->btnOK->isEnabled(), valid);
    if (!valid)
        return;
    d->btnOK->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->FilePathName, env->root() + "/" + mainSource);
    QCOMPARE(d->edProjName->text(), projectName);
}

void tst_ProjectSetupDialog::theFolderBoxShowsAnOrdinaryPathWhole()
{
    // Where a Windows installation under Wine keeps the sources.
    const QString folder = "/home/tester/.wine/drive_c/users/tester/QMX/My Sources/";
    AppPreferences prefs = IDESettings->Preferences();
    prefs.DefSourcePath = folder;
    IDESettings->SetPreferences(prefs);
    showIn(smNew);
    QLineEdit *box = setup()->edProjDir;
    setup()->rbNewProj->click();
    QApplication::processEvents();
    QCOMPARE(box->text(), folder);
    // The box's frame and margins: what its width adds to the seventeen letters it is made for.
    const QFontMetrics metrics = box->fontMetrics();
    const int frame = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    QVERIFY2(box->width() - frame >= metrics.horizontalAdvance(folder),
             qPrintable(QString("%1 px for %2").arg(box->width()).arg(metrics.horizontalAdvance(folder))));
    QCOMPARE(box->toolTip(), folder);
    QVERIFY(setup()->screen()->availableGeometry().contains(setup()->frameGeometry()));
}

void tst_ProjectSetupDialog::newRefillsTheDevicesForAllSeries()
{
    chooseSeries(5);
    setup()->spedClockSpeed->setValue(40);
    setup()->edProjName->setText("old");
    showIn(smNew);
    setup()->rbNewProj->click();
    QCOMPARE(setup()->cmbSeries->currentText(), QString("All"));
    QCOMPARE(devices().size(), 5);
    QCOMPARE(setup()->cmbTargetDevice->currentIndex(), 0);
    QCOMPARE(setup()->spedClockSpeed->value(), 3);
    QCOMPARE(setup()->edProjName->text(), QString());
}

void tst_ProjectSetupDialog::browsePutsTheChosenFolderInTheBox()
{
    showIn(smNew);
    setup()->rbNewProj->click();
    prompter->answerFile(env->root() + "/compiler");
    setup()->btnBrowse->click();
    QCOMPARE(setup()->edProjDir->text(), env->root() + "/compiler");
    setup()->btnBrowse->click();  // cancelled
    QCOMPARE(setup()->edProjDir->text(), env->root() + "/compiler");
    QCOMPARE(prompter->asked.size(), 2);
    QCOMPARE(prompter->asked[0].kind, QString("folder"));
}

void tst_ProjectSetupDialog::existingSourceFillsTheDetails_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("device");  // index in the device box, -1 none
    QTest::addColumn<int>("clock");
    QTest::newRow("device and clock") << QByteArray("Device = 18F452\r\nDeclare Xtal = 20\r\n") << 1 << 20;
    QTest::newRow("no clock: the box's least value") << QByteArray("Device = 16F877\r\n") << 0 << 3;
    QTest::newRow("device not in the list") << QByteArray("Device = 18F999\r\nDeclare Xtal = 8\r\n") << -1 << 8;
}

void tst_ProjectSetupDialog::existingSourceFillsTheDetails()
{
    QFETCH(QByteArray, text);
    QFETCH(int, device);
    QFETCH(int, clock);
    const QString led = env->writeFile("src/led.bas", text);
    showIn(smNew);
    ProjectSetupDialog *d = setup();
    d->rbExisting->click();
    QCOMPARE(int(d->SetUpMode), int(smNewExisting));
    QVERIFY(d->btnOK->isEnabled());
    QVERIFY(!d->edProjDir->isVisible());
    QVERIFY(d->htmlProjDetails->text().contains("These Details have been extracted from the existing program file."));
    prompter->answerFile(led);
    d->btnOK->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(prompter->asked.last().text, QString("Open an Existing Source as the Main file for the project"));
    QCOMPARE(d->FilePathName, led);
    QCOMPARE(d->edProjName->text(), QString("led"));
    QVERIFY(!d->edProjName->isEnabled());
    QCOMPARE(d->cmbTargetDevice->currentIndex(), device);
    QCOMPARE(d->spedClockSpeed->value(), clock);
    QVERIFY(fmIDEMain->ActiveEditor);
    QCOMPARE(fmIDEMain->ActiveEditor->GetPageInfo().Filename, led);
}

void tst_ProjectSetupDialog::cancelledOpenDialogKeepsTheWizard()
{
    showIn(smNew);
    ProjectSetupDialog *d = setup();
    d->rbExisting->click();
    const int pages = fmIDEMain->PageCount();
    d->btnOK->click();  // no file chosen
    QVERIFY(d->isVisible());
    QCOMPARE(int(d->SetUpMode), int(smNewExisting));
    QVERIFY(d->btnOK->isEnabled());
    QCOMPARE(fmIDEMain->PageCount(), pages);
    // A file that no editor page can show is no main source either.
    prompter->answerFile(env->writeFile("src/manual.pdf", "%PDF-1.4\n"));
    d->btnOK->click();
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), -1);
}

void tst_ProjectSetupDialog::editModeShowsTheDetails()
{
    ProjectSetupDialog *d = setup();
    d->edProjName->setText("Blinky");
    for (int pass = 0; pass < 2; ++pass) {  // a second edit with the same name can still say OK
        showIn(smEdit);
        QVERIFY(d->pnlProjDetails->isVisible() && !d->pnlNewProj->isVisible());
        QCOMPARE(d->btnOK->text(), QString("OK"));
        QVERIFY(d->btnOK->isEnabled());
        d->btnOK->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
    }
    // An empty device keeps the dialog open, and OK stays usable.
    chooseSeries(1);
    showIn(smEdit);
    d->btnOK->click();
    QVERIFY(d->isVisible());
    QVERIFY(d->btnOK->isEnabled());
    d->cmbTargetDevice->setEditText("10F200");
    d->btnOK->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));

    // Emptying the name disables OK: the project would lose its name.
    showIn(smEdit);
    d->edProjName->setText("");
    QVERIFY(!d->btnOK->isEnabled());
    d->edProjName->setText("Renamed");
    QVERIFY(d->btnOK->isEnabled());
    d->btnOK->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

void tst_ProjectSetupDialog::cancelAndEscape()
{
    showIn(smNew);
    setup()->btnCancel->click();
    QCOMPARE(setup()->result(), int(QDialog::Rejected));
    showIn(smEdit);
    QTest::keyClick(setup(), Qt::Key_Escape);
    QCOMPARE(setup()->result(), int(QDialog::Rejected));
    QVERIFY(!setup()->isVisible());
}

// Every showing, whatever size the last one left and wherever the window has moved since, and
// each step of the wizard, keeps the dialog's centre on the main window's.
void tst_ProjectSetupDialog::centredOnTheMainWindowEachTime()
{
    MainWindow *w = run->main();
    const auto centred = [w] {
        const QPoint offset = setup()->frameGeometry().center() - w->frameGeometry().center();
        return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1 ? QString() : QString("off by %1,%2").arg(offset.x()).arg(offset.y());
    };
    for (int round = 0; round < 3; ++round) {
        w->move(w->pos() + QPoint(37, 23));
        showIn(smNew);
        QCOMPARE(centred(), QString());
        setup()->rbNewProj->click();
        setup()->btnOK->click();  // the details: another size
        QTRY_VERIFY(setup()->pnlProjDetails->isVisible());
        QCOMPARE(centred(), QString());
        setup()->reject();
        w->move(w->pos() - QPoint(11, 7));
        showIn(smEdit);
        QCOMPARE(centred(), QString());
        setup()->reject();
    }
}

// The window system reports the dialog at places it has already left (after a change of size,
// the place it had before it was centred again): the next step is centred on the main window all
// the same, as is the wider first step a long source folder gives, and the details after it.
void tst_ProjectSetupDialog::eachStepIsCentredWhereverTheDialogWasReported()
{
    MainWindow *w = run->main();
    AppPreferences prefs = IDESettings->Preferences();
    prefs.DefSourcePath = env->root() + "/Projects/Microcontrollers/Experiments/Blinky";
    QDir().mkpath(prefs.DefSourcePath);
    IDESettings->SetPreferences(prefs);
    const auto offCentre = [w] {
        const QPoint offset = setup()->frameGeometry().center() - w->frameGeometry().center();
        return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1 ? QString() : QString("off by %1,%2").arg(offset.x()).arg(offset.y());
    };
    showIn(smNew);
    const QSize first = setup()->size();
    setup()->move(setup()->pos() + QPoint(81, -18));
    setup()->rbNewProj->click();  // the folder box shows the long folder: a wider step
    QTRY_VERIFY(setup()->width() > first.width());
    QCOMPARE(offCentre(), QString());

    const QSize wide = setup()->size();
    setup()->move(setup()->pos() - QPoint(40, 12));
    setup()->btnOK->click();  // the details
    QTRY_VERIFY(setup()->pnlProjDetails->isVisible() && setup()->size() != wide);
    QCOMPARE(offCentre(), QString());
    setup()->reject();
}

QTEST_MAIN(tst_ProjectSetupDialog)
#include "tst_ProjectSetupDialog.moc"
