// The About box on a fixture compiler folder: the versions it shows, the system description,
// and hiding on a click.
#include "PEFixture.h"
#include "pages/AboutBox.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "SystemFacts.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <memory>

// Each test gets its own environment and prompter from init. IDESettings is a global, so cleanup
// deletes it and sets it to null before it resets the store it was built from.
class tst_AboutBox : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<RegistryStore> store;
    std::unique_ptr<ScriptedPrompter> prompter;  // the settings ask for a compiler installation

    // This must run before an AboutBox is made: the box reads the compiler folder from these
    // preferences when it is constructed. Each call builds a fresh store and Settings from the
    // environment's config home.
    void useCompilerFolder(const QString &folder)
    {
        store = std::make_unique<RegistryStore>(env->configHome() + "/user.reg");
        IDESettings = new Settings(*store, ScreenMetrics{});
        AppPreferences prefs = IDESettings->Preferences();
        prefs.CompilerPath = folder;
        IDESettings->SetPreferences(prefs);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
    }
    void cleanup()
    {
        delete IDESettings;
        IDESettings = nullptr;
        store.reset();
        prompter.reset();
        env.reset();
    }

    void showsTheVersionsOfTheProgramsThatArePresent()
    {
        // Only App.exe exists here, so the 24 label further down stays empty. The label text is ":
        // " followed by the version and " build " and the build number.
        env->writeFile("qmx/App.exe", PEFixture::image(4, 1, 0, 7));
        useCompilerFolder(env->root() + "/qmx");
        AboutBox about;
        QCOMPARE(about.lblCompilerVersion->text(), ": 4.1.0 build 7");
        QCOMPARE(about.lblCompiler24Version->text(), "");
        QVERIFY(about.lblIDEVersion->text().startsWith(": 0."));
        QVERIFY(about.lblIDEVersion->text().contains(" build "));
        QCOMPARE(about.lblBuildTarget->text(), "for " + SystemFacts::buildTarget());
        QVERIFY(about.HTMListBox1->count() > 0);
    }

    void aProgramWithoutVersionResourceLeavesItsLabelEmpty()
    {
        // With the last argument false, the image has no version resource; App24.exe still has
        // one, so only its label is filled.
        env->writeFile("qmx/App.exe", PEFixture::image(1, 0, 0, 1, false));
        env->writeFile("qmx/App24.exe", PEFixture::image(2, 5, 1, 300));
        useCompilerFolder(env->root() + "/qmx");
        AboutBox about;
        QCOMPARE(about.lblCompilerVersion->text(), "");
        QCOMPARE(about.lblCompiler24Version->text(), ": 2.5.1 build 300");
    }

    void withoutACompilerFolderNoProgramIsRead()
    {
        // Not the programs of the current folder either, which an empty folder name would reach.
        env->writeFile("App.exe", PEFixture::image(4, 1, 0, 7));
        env->writeFile("App24.exe", PEFixture::image(2, 5, 1, 300));
        const QString saved = QDir::currentPath();
        // The box is built while the current folder is the one holding App.exe and App24.exe. A
        // relative lookup with an empty folder name would find them there.
        QDir::setCurrent(env->root());
        useCompilerFolder(QString());
        AboutBox about;
        // Restoring the folder right after construction is enough, because the labels are filled
        // when the box is made.
        QDir::setCurrent(saved);
        QCOMPARE(about.lblCompilerVersion->text(), "");
        QCOMPARE(about.lblCompiler24Version->text(), "");
    }

    void theSystemDescriptionHasFourLinesAndEscapesWhatItReads()
    {
        // The '&' and the angle brackets check escaping: & becomes &amp;, and < and > become &lt;
        // and &gt;. The numbers 96, 1920 and 1080 end up as "96 dpi (1920 by 1080)".
        const ComputerFacts facts{"Acme & Sons", "X1 <Pro>", "CPU Z", "Debian 12"};
        QCOMPARE(AboutBox::SystemInfoHtml(facts, 96, 1920, 1080),
                 "PC Manufacturer Acme &amp; Sons Model No. X1 &lt;Pro&gt;<br>Processor CPU Z<br> OS Version "
                 "Debian 12<br>Screen resolution 96 dpi (1920 by 1080)");
        // A live box describes the machine the test runs on, so only the fixed words of its text
        // are checked.
        AboutBox about;
        QVERIFY(about.HTMLabel3->text().startsWith("PC Manufacturer "));
        QVERIFY(about.HTMLabel3->text().contains("<br>Processor "));
        QVERIFY(about.HTMLabel3->text().contains(" dpi ("));
    }

    void aClickAnywhereHidesTheBoxWhichKeepsItsTexts()
    {
        env->writeFile("qmx/App.exe", PEFixture::image(4, 1, 0, 7));
        useCompilerFolder(env->root() + "/qmx");
        AboutBox about;
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(about.windowFlags() & Qt::WindowStaysOnTopHint);
        // The targets are the box itself and two of its children. The box is shown again before
        // each click, so every target is checked from a visible box.
        for (QWidget *target : {static_cast<QWidget *>(&about), static_cast<QWidget *>(about.Image1),
                                static_cast<QWidget *>(about.HTMLabel3)}) {
            about.show();
            QVERIFY(about.isVisible());
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
            QVERIFY(!about.isVisible());
        }
        // Made once: a later change of the compiler folder does not show.
        AppPreferences prefs = IDESettings->Preferences();
        prefs.CompilerPath = env->root() + "/elsewhere";
        IDESettings->SetPreferences(prefs);
        about.show();
        QCOMPARE(about.lblCompilerVersion->text(), ": 4.1.0 build 7");
    }
};

QTEST_MAIN(tst_AboutBox)
#include "tst_AboutBox.moc"
