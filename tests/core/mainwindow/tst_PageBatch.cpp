// Many pages opened or closed in one go (the reopen list at start, Close All), with the tab row
// hidden and the page area not drawing meanwhile: what the user sees afterwards is as if each page
// had come or gone on its own. The tabs are measured, in their order, the last active page is the
// one shown, drawn and filling the page area, no page is modified, and a question about a changed page is asked with the
// tabs and the page area shown.
#include "MainWindowRun.h"
#include "PromptedTests.h"

#include <QApplication>
#include <QtTest>

namespace {

QList<QRect> tabRects(const QTabBar *bar)
{
    QList<QRect> rects;
    for (int i = 0; i < bar->count(); ++i)
        rects << bar->tabRect(i);
    return rects;
}

// The rectangles of the tabs after the bar has measured every tab afresh.
QList<QRect> remeasured(QTabBar *bar)
{
    QEvent styleChange(QEvent::StyleChange);
    QApplication::sendEvent(bar, &styleChange);
    return tabRects(bar);
}

// Records, at each question, whether the tab row and the page area were there to be seen.
class WatchingPrompter : public ScriptedPrompter {
public:
    QPointer<MainWindow> window;
    QList<bool> tabsShown, areaDrawn;
    QStringList selected;  // the caption of the selected tab

    using ScriptedPrompter::message;
    MsgButton message(MsgKind kind, const QString &text, MsgButtons buttons, QWidget *owner) override
    {
        if (window) {
            tabsShown << window->EditorTabs->isVisible();
            areaDrawn << window->pnlEditPage->updatesEnabled();
            selected << window->TabCaption(window->EditorTabs->currentIndex());
        }
        return ScriptedPrompter::message(kind, text, buttons, owner);
    }
};

}  // namespace

class tst_PageBatch : public PromptedTests {
    Q_OBJECT

private slots:
    void reopenedPagesShowAsOpenedOneByOne();
    void closeAllAsksWithTheTabsShown();
};

void tst_PageBatch::reopenedPagesShowAsOpenedOneByOne()
{
    const QStringList names{"a", "a much longer name", "mid"};
    {
        Run run;
        for (const QString &name : names)
            run.main()->OpenPage(env->writeFile("src/" + name + ".bas", "x\r\n"), false, hlTavrin, true);
        run.main()->SelectPage(2, true);  // the last active page: "a much longer name"
        QVERIFY(run.close());
    }
    Run run;
    MainWindow *w = run.main();
    QCOMPARE(run.tabs(), QStringList{"Welcome"} + names);
    QVERIFY(w->EditorTabs->isVisible());
    const QList<QRect> rects = tabRects(w->EditorTabs);
    QCOMPARE(rects, remeasured(w->EditorTabs));
    QVERIFY(rects[1].width() > 0);
    QVERIFY(rects[2].width() > rects[1].width());

    QCOMPARE(w->EditorTabs->currentIndex(), 2);
    EditorPage *active = run.editor(2);
    QCOMPARE(w->ActivePage(), active);
    QVERIFY(active->isVisible());
    QVERIFY(active->updatesEnabled());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(active->geometry(), w->pnlEditPage->contentsRect());
    QVERIFY(w->pnlEditPage->updatesEnabled());
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(!run.editor(i)->AdvMemo->isModified());
        QCOMPARE(run.editor(i)->isVisible(), i == 2);
    }
    QCOMPARE(w->StatusText(2), QString());
}

void tst_PageBatch::closeAllAsksWithTheTabsShown()
{
    prompter.reset();  // before its successor: going, it leaves the program without a prompter
    auto *watching = new WatchingPrompter;
    prompter.reset(watching);
    Run run;
    MainWindow *w = run.main();
    watching->window = w;
    for (const char *name : {"a", "b", "c", "d"}) {
        w->OpenPage(env->writeFile(QString("p/%1.bas").arg(name), name), false, hlTavrin, true);
        if (QByteArray("bd").contains(*name))
            w->ActiveEditor->AdvMemo->setText("changed");
    }
    watching->tabsShown.clear();
    watching->areaDrawn.clear();
    watching->selected.clear();

    // Cancelled at the second question: the tabs left are shown, measured, the page shown draws.
    watching->answer(mbNo);      // d
    watching->answer(mbCancel);  // b
    QVERIFY(!w->AllFilesAction(true));
    QCOMPARE(watching->tabsShown, (QList<bool>{true, true}));
    QCOMPARE(watching->areaDrawn, (QList<bool>{true, true}));
    // As Qt selects when the selected tab goes: the last tab left.
    QCOMPARE(watching->selected, (QStringList{"d", "b"}));
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "a", "b"}));
    QCOMPARE(w->EditorTabs->currentIndex(), 2);
    QVERIFY(w->EditorTabs->isVisible());
    QCOMPARE(tabRects(w->EditorTabs), remeasured(w->EditorTabs));
    QVERIFY(w->pnlEditPage->updatesEnabled());
    QVERIFY(w->ActivePage());
    QVERIFY(w->ActivePage()->isVisible());
    QVERIFY(w->ActivePage()->updatesEnabled());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(w->ActivePage()->geometry(), w->pnlEditPage->contentsRect());

    // Cancelled at once, with a tab before the last one selected: it stays selected.
    w->SelectPage(1, true);
    watching->selected.clear();
    watching->answer(mbCancel);  // b
    QVERIFY(!w->AllFilesAction(true));
    QCOMPARE(watching->selected, QStringList{"a"});
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "a", "b"}));
    QCOMPARE(w->EditorTabs->currentIndex(), 1);
    QCOMPARE(w->ActivePage(), run.editor(1));

    // All closed: the tab row comes back for the next page, measured.
    watching->answer(mbNo);
    w->ActCloseAll->trigger();
    QCOMPARE(w->PageCount(), 0);
    QVERIFY(!w->EditorTabs->isHidden());
    QVERIFY(w->pnlEditPage->updatesEnabled());
    w->OpenPage(env->writeFile("p/e.bas", "e"), false, hlTavrin, true);
    QVERIFY(w->EditorTabs->isVisible());
    QVERIFY(w->EditorTabs->tabRect(0).width() > 0);
    QCOMPARE(tabRects(w->EditorTabs), remeasured(w->EditorTabs));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(w->ActivePage()->geometry(), w->pnlEditPage->contentsRect());
}

QTEST_MAIN(tst_PageBatch)
#include "tst_PageBatch.moc"
