// Building the main window's components: actions, menus, toolbars and the three panes around
// the page area. Names are the ones the rest of the IDE and the tests look components up by.
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageStack.h"
#include "mainwindow/PageTabBar.h"

#include "editor/ClipListView.h"
#include "DisabledImagesPatch.h"
#include "ElidedLabel.h"
#include "FocusedWheel.h"
#include "IDEIcons.h"
#include "ScreenDensity.h"

#include <QAction>
#include <QComboBox>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Creates an action owned by owner, so Qt deletes it with the window. The icon and shortcut are
// set only when given. The tooltip is the caption without "..." and access-key ampersands, so
// "Save &As..." gives "Save As".
QAction *makeAction(QObject *owner, const char *name, const QString &caption, const QStringList &icon = {},
                    const QKeySequence &shortcut = {})
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(name);
    if (!icon.isEmpty())
        a->setIcon(ideIcon(icon));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    a->setToolTip(QString(caption).remove("...").remove('&'));
    return a;
}

// A checkable action with no icon or shortcut. Its initial state is set before CreateActions
// connects any handler to it, so setting it here runs no handler.
QAction *makeCheck(QObject *owner, const char *name, const QString &caption, bool checked)
{
    QAction *a = makeAction(owner, name, caption);
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

// A widget whose vertical layout has no margins or spacing, so panels stacked in a column meet
// edge to edge. Callers add content through its layout().
QWidget *namedPanel(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return w;
}

QToolButton *namedButton(QToolBar *bar, QAction *action, const char *name)
{
    // widgetForAction gives the button the toolbar made for the action. If that widget is not a
    // QToolButton the cast yields null; nothing is named, and null is returned.
    auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    if (b)
        b->setObjectName(name);
    return b;
}

void addButton(QToolBar *bar, QAction *action, const char *name)
{
    // The button exists only once the action is added, so adding must come before naming.
    bar->addAction(action);
    namedButton(bar, action, name);
}

void addSeparator(QToolBar *bar, const char *name)
{
    // The separator's action is named so it can be found by name like the buttons.
    bar->addSeparator()->setObjectName(name);
}

QToolButton *closeButton(const char *name, QWidget *parent)
{
    // A flat, auto-raised button. Its icon size is set later, in AssignImages, from the screen's
    // icon sizes.
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ideIcon({"window-close"}));
    b->setAutoRaise(true);
    b->setToolTip("Close");
    return b;
}

QTabBar *paneTabs(const char *name, QTabBar::Shape shape, const QStringList &captions, QWidget *parent)
{
    auto *bar = new QTabBar(parent);
    bar->setObjectName(name);
    bar->setShape(shape);
    // With no base line drawn and no expanding, the tabs keep their natural width and sit flush
    // against the pane's edge.
    bar->setDrawBase(false);
    bar->setExpanding(false);
    for (const QString &c : captions)
        bar->addTab(c);
    return bar;
}

QWidget *paneHeader(const char *name, QLabel *label, QToolButton *close, QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(name);
    header->setAutoFillBackground(true);
    // The ID selector limits the background and bottom border to the header itself, so the label
    // and close button inside it keep their own look.
    header->setStyleSheet(QString("#%1 { background: palette(midlight); border-bottom: 1px solid palette(mid); }")
                              .arg(name));
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(6, 1, 1, 1);
    // The stretch of 1 gives the label all spare width and pushes the close button to the right
    // edge.
    layout->addWidget(label, 1);
    layout->addWidget(close);
    return header;
}

// Compile and Program: a green start triangle with a dark edge. The desktop theme's own start
// icon is a pale grey glyph that reads as a disabled button.
void paintCompileAndProgram(QPainter &p, qreal side)
{
    // m is an eighth of the side. For a side of 16, m is 2, giving the points (4,2), (14,8) and
    // (4,14), drawn with a pen 1 pixel wide.
    const qreal m = side / 8;
    const QPolygonF triangle{{2 * m, m}, {side - m, side / 2}, {2 * m, side - m}};
    p.setPen(QPen(QColor(0x2e, 0x34, 0x36), side / 16));
    p.setBrush(QColor(0x4e, 0x9a, 0x06));
    p.drawPolygon(triangle);
}

// Delete Bookmark and Go To Bookmark: the orange ribbon of the theme's "new bookmark" with a red
// cross or a blue arrow. The theme's own pictures for them are grey and read as disabled buttons.
void paintRibbon(QPainter &p, qreal s)
{
    // Every point is a fraction of s. The inward point at (0.36, 0.70) cuts the notch at the
    // ribbon's foot.
    QPainterPath ribbon;
    ribbon.moveTo(0.12 * s, 0.06 * s);
    ribbon.lineTo(0.60 * s, 0.06 * s);
    ribbon.lineTo(0.60 * s, 0.92 * s);
    ribbon.lineTo(0.36 * s, 0.70 * s);
    ribbon.lineTo(0.12 * s, 0.92 * s);
    ribbon.closeSubpath();
    // The pen width never drops below 1, so a small icon still gets an edge. For example, s=8
    // gives 1, and s=32 gives 2.
    p.setPen(QPen(QColor(0xce, 0x5c, 0x00), qMax(1.0, s / 16)));
    p.setBrush(QColor(0xf5, 0x79, 0x00));
    p.drawPath(ribbon);
}

void paintDeleteBookmark(QPainter &p, qreal s)
{
    paintRibbon(p, s);
    // The round caps keep the two strokes of the cross soft at their ends. The cross sits in the
    // lower right, over the ribbon's edge.
    p.setPen(QPen(QColor(0xcc, 0x00, 0x00), s / 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.56 * s, 0.48 * s), QPointF(0.90 * s, 0.82 * s));
    p.drawLine(QPointF(0.90 * s, 0.48 * s), QPointF(0.56 * s, 0.82 * s));
}

void paintGoToBookmark(QPainter &p, qreal s)
{
    paintRibbon(p, s);
    const QColor blue(0x34, 0x65, 0xa4);
    p.setPen(QPen(blue, s / 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.46 * s, 0.66 * s), QPointF(0.74 * s, 0.66 * s));
    // The arrow head is filled with no pen, so its outline does not thicken it past the shaft
    // drawn before it.
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPolygon(QPolygonF{{0.68 * s, 0.44 * s}, {0.98 * s, 0.66 * s}, {0.68 * s, 0.88 * s}});
}

}  // namespace

void MainWindow::CreateActions()
{
    // The actions are made first because CreateMenus, CreateToolbars and CreatePanes all take
    // these members. Each object name matches the member it is stored in.
    actNewSource = makeAction(this, "actNewSource", "&Source", {"document-new"}, QKeySequence::New);
    actNewText = makeAction(this, "actNewText", "&Text File", {"text-x-generic", "document-new"});
    actNewProject = makeAction(this, "actNewProject", "&Project", {"folder-new"});
    actOpen = makeAction(this, "actOpen", "&Open", {"document-open"}, QKeySequence::Open);
    actOpenProject = makeAction(this, "actOpenProject", "Open Pro&ject", {"folder-open", "document-open"});
    actSave = makeAction(this, "actSave", "&Save", {"document-save"}, QKeySequence::Save);
    actSaveAs = makeAction(this, "actSaveAs", "Save &As...", {"document-save-as"});
    actSaveAll = makeAction(this, "actSaveAll", "Save A&ll", {"document-save-all", "document-save-as"},
                            QKeySequence("Ctrl+Shift+S"));
    actSaveProject = makeAction(this, "actSaveProject", "Sa&ve Project");
    actClose = makeAction(this, "actClose", "&Close", {"document-close", "window-close"}, QKeySequence("Ctrl+W"));
    ActCloseAll = makeAction(this, "ActCloseAll", "Clos&e All");
    actPrint = makeAction(this, "actPrint", "&Print...", {"document-print"}, QKeySequence::Print);
    actExit = makeAction(this, "actExit", "E&xit", {"application-exit"});
    actAddFile = makeAction(this, "actAddFile", "&Add File", {"list-add"});
    actRemoveFile = makeAction(this, "actRemoveFile", "&Remove File", {"list-remove"});
    actCloseProject = makeAction(this, "actCloseProject", "Close Projec&t", {"folder", "window-close"});
    actWelcome = makeAction(this, "actWelcome", "&Welcome", {"go-home"});

    actUndo = makeAction(this, "actUndo", "&Undo", {"edit-undo"}, QKeySequence::Undo);
    actRedo = makeAction(this, "actRedo", "&Redo", {"edit-redo"}, QKeySequence::Redo);
    actCut = makeAction(this, "actCut", "Cu&t", {"edit-cut"}, QKeySequence::Cut);
    actCopy = makeAction(this, "actCopy", "&Copy", {"edit-copy"}, QKeySequence::Copy);
    actPaste = makeAction(this, "actPaste", "&Paste", {"edit-paste"}, QKeySequence::Paste);
    actDelete = makeAction(this, "actDelete", "&Delete", {"edit-delete"});
    actSelectAll = makeAction(this, "actSelectAll", "Select &All", {"edit-select-all"}, QKeySequence::SelectAll);
    // Ctrl+F and Ctrl+R belong to the editor page, which fills the dialogs from its selection.
    actFind = makeAction(this, "actFind", "&Find", {"edit-find"});
    actReplace = makeAction(this, "actReplace", "R&eplace", {"edit-find-replace"});
    actIndent = makeAction(this, "actIndent", "Indent Selected Text", {"format-indent-more"});
    actOutDent = makeAction(this, "actOutDent", "Outdent Selected Text", {"format-indent-less"});
    actBlockComment = makeAction(this, "actBlockComment", "Block Comment", {"format-text-italic"});
    actBlockUncomment = makeAction(this, "actBlockUncomment", "Uncomment Selected Block",
                                   {"format-text-plaintext", "edit-clear"});
    actHeader = makeAction(this, "actHeader", "Add Routine Header", {"insert-text"});

    actAddFold = makeAction(this, "actAddFold", "Add Folding Region", {"list-add"});
    actRemoveCodeFold = makeAction(this, "actRemoveCodeFold", "Remove Code Folding Region", {"list-remove"});
    actExpandAll = makeAction(this, "actExpandAll", "E&xpand All", {"go-bottom", "go-down"});
    actCollapseAll = makeAction(this, "actCollapseAll", "C&ollapse All", {"go-top", "go-up"});

    actAddBookmark = makeAction(this, "actAddBookmark", "&Add Bookmark", {"bookmark-new"});
    actDeleteBookmark = makeAction(this, "actDeleteBookmark", "&Delete Bookmark");
    // drawnIcon replaces the theme picture, because this action is made without an icon list.
    actDeleteBookmark->setIcon(drawnIcon(paintDeleteBookmark));
    actDeleteAllBookmarks = makeAction(this, "actDeleteAllBookmarks", "Delete A&ll Bookmarks", {"edit-clear-all"});
    actGoToBookmark = makeAction(this, "actGoToBookmark", "Go To Bookmark");
    actGoToBookmark->setIcon(drawnIcon(paintGoToBookmark));

    actCompile = makeAction(this, "actCompile", "&Compile", {":/icons/compile.svg", "system-run"}, QKeySequence("F9"));
    actCompileIncVer = makeAction(this, "actCompileIncVer", "Compile and &Increment Build",
                                  {":/icons/compile.svg", "system-run"});
    actCompAndProg = makeAction(this, "actCompAndProg", "Compile &and Program");
    // This action is made without an icon list and gets its drawn triangle here.
    actCompAndProg->setIcon(drawnIcon(paintCompileAndProgram));
    actProgram = makeAction(this, "actProgram", "&Program", {":/icons/program.svg", "document-send"});

    // These start checked. Their handlers are tied to triggered, so setting the check from code
    // changes the mark without running the handler.
    actLeftDockWindow = makeCheck(this, "actLeftDockWindow", "&Left", true);
    actRightDockWindow = makeCheck(this, "actRightDockWindow", "&Right", true);
    actOutputWindow = makeCheck(this, "actOutputWindow", "&Bottom", true);

    actHelp = makeAction(this, "actHelp", "Tavrin Studio &Help", {"help-browser", "help-contents"},
                         QKeySequence::HelpContents);
    actOpenManual = makeAction(this, "actOpenManual", "&Tavrin Compiler Manual", {"x-office-document"});
    actOpenManual24 = makeAction(this, "actOpenManual24", "Tavrin&24 Compiler Manual", {"x-office-document"});
    actAbout = makeAction(this, "actAbout", "&About", {"help-about"});

    // mnuLargeIcons starts unchecked, and the four toolbar items start checked.
    mnuLargeIcons = makeCheck(this, "mnuLargeIcons", "Large &Icons", false);
    Files1 = makeCheck(this, "Files1", "&Files", true);
    Edit2 = makeCheck(this, "Edit2", "&Edit", true);
    CodeFolding1 = makeCheck(this, "CodeFolding1", "&Code Folding", true);
    compile1 = makeCheck(this, "compile1", "Co&mpile", true);
    CodeExplorer1 = makeAction(this, "CodeExplorer1", "&Code Explorer");
    LibraryExplorer1 = makeAction(this, "LibraryExplorer1", "&Library Explorer");
    FileExplorer1 = makeAction(this, "FileExplorer1", "&File Explorer");
    ProjectManager1 = makeAction(this, "ProjectManager1", "&Project Manager");
    ProjectInfo1 = makeAction(this, "ProjectInfo1", "Project &Info");
    Options1 = makeAction(this, "Options1", "&Options...", {"preferences-system", "emblem-system"});
    P24InterruptWizard1 = makeAction(this, "P24InterruptWizard1", "P24 &Interrupt Wizard...");
    PeripheralPinSelect1 = makeAction(this, "PeripheralPinSelect1", "&Peripheral Pin Select...",
                                      {":/icons/fuses.svg"});
    ASCITable1 = makeAction(this, "ASCITable1", "&ASCII Code Table");

    connect(actNewSource, &QAction::triggered, this, &MainWindow::actNewSourceExecute);
    connect(actNewText, &QAction::triggered, this, &MainWindow::actNewTextExecute);
    connect(actOpen, &QAction::triggered, this, &MainWindow::actOpenExecute);
    connect(actSave, &QAction::triggered, this, &MainWindow::actSaveExecute);
    connect(actSaveAs, &QAction::triggered, this, &MainWindow::actSaveAsExecute);
    connect(actSaveAll, &QAction::triggered, this, &MainWindow::actSaveAllExecute);
    connect(actClose, &QAction::triggered, this, &MainWindow::actCloseExecute);
    connect(ActCloseAll, &QAction::triggered, this, &MainWindow::ActCloseAllExecute);
    connect(actWelcome, &QAction::triggered, this, &MainWindow::actWelcomeExecute);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    connect(actLeftDockWindow, &QAction::triggered, this, &MainWindow::actLeftDockWindowExecute);
    connect(actRightDockWindow, &QAction::triggered, this, &MainWindow::actRightDockWindowExecute);
    connect(actOutputWindow, &QAction::triggered, this, &MainWindow::actOutputWindowExecute);
    connect(CodeExplorer1, &QAction::triggered, this, &MainWindow::CodeExplorer1Click);
    connect(LibraryExplorer1, &QAction::triggered, this, &MainWindow::LibraryExplorer1Click);
    connect(FileExplorer1, &QAction::triggered, this, &MainWindow::FileExplorer1Click);
    connect(mnuLargeIcons, &QAction::triggered, this, &MainWindow::mnuLargeIconsClick);
    // The toolbars are made later, in CreateToolbars, so the lambda takes the address of each
    // member and dereferences it only when the signal fires. It listens to toggled rather than
    // triggered, so setting the check from code also shows or hides the bar and realigns the
    // toolbars.
    const auto toolbarToggle = [this](QAction *item, QToolBar *const *bar) {
        connect(item, &QAction::toggled, this, [this, bar](bool on) {
            (*bar)->setVisible(on);
            RealignToolbars();
        });
    };
    toolbarToggle(Files1, &tbFiles);
    toolbarToggle(Edit2, &tbEdit);
    toolbarToggle(CodeFolding1, &tbCodeFolding);
    toolbarToggle(compile1, &tbCompile);
}

void MainWindow::CreateMenus()
{
    // The menu bar is named like the other components, so it can be looked up by name.
    QMenuBar *bar = menuBar();
    bar->setObjectName("MainMenu1");

    // puNew is the drop-down for the New toolbar button. An action can sit in several menus, so it
    // holds the same three actions as File > New.
    puNew = new QMenu("New", this);
    puNew->setObjectName("puNew");
    puNew->addActions({actNewSource, actNewText, actNewProject});
    puRecent = new QMenu(this);
    puRecent->setObjectName("puRecent");
    // The drop-down names the command by what it opens: "Project", beside "Recent".
    QAction *openProject = puRecent->addAction(actOpenProject->icon(), "&Project");
    openProject->setObjectName("puRecentProject");
    // Choosing this item triggers actOpenProject itself. Later changes to its enabled state are
    // mirrored onto this item, but the state at this moment is not copied.
    connect(openProject, &QAction::triggered, actOpenProject, &QAction::trigger);
    connect(actOpenProject, &QAction::enabledChanged, openProject, &QAction::setEnabled);
    // The recent-files list puts its entries under this item when the drop-down opens.
    puRecent->addMenu("&Recent")->setObjectName("puRecentRecent");

    // File1 is kept as a member, while the other top-level menus are locals known only by their
    // object names.
    File1 = bar->addMenu("&File");
    File1->setObjectName("File1");
    QMenu *newMenu = File1->addMenu(ideIcon({"document-new"}), "&New");
    newMenu->setObjectName("New1");
    newMenu->addActions({actNewSource, actNewText, actNewProject});
    File1->addActions({actOpen, actOpenProject});
    Recent1 = File1->addMenu("&Recent...");
    Recent1->setObjectName("Recent1");
    File1->addSeparator();
    File1->addActions({actSave, actSaveAs, actSaveAll, actSaveProject});
    File1->addSeparator();
    File1->addActions({actClose, ActCloseAll, actCloseProject});
    File1->addSeparator();
    File1->addAction(actPrint);
    File1->addSeparator();
    File1->addAction(actExit);

    QMenu *edit = bar->addMenu("&Edit");
    edit->setObjectName("Edit1");
    edit->addActions({actUndo, actRedo});
    edit->addSeparator();
    edit->addActions({actCut, actCopy, actPaste, actDelete, actSelectAll});
    edit->addSeparator();
    edit->addActions({actFind, actReplace});
    edit->addSeparator();
    edit->addActions({actExpandAll, actCollapseAll});

    QMenu *view = bar->addMenu("&View");
    view->setObjectName("View1");
    view->addActions({CodeExplorer1, LibraryExplorer1, FileExplorer1, ProjectManager1});
    view->addSeparator();
    QMenu *docking = view->addMenu("&Docking Windows");
    docking->setObjectName("DockingWindows1");
    docking->addActions({actLeftDockWindow, actRightDockWindow, actOutputWindow});
    QMenu *toolbars = view->addMenu("&Toolbars");
    toolbars->setObjectName("Toolbars1");
    toolbars->addActions({Files1, Edit2, CodeFolding1, compile1});
    view->addAction(mnuLargeIcons);
    view->addSeparator();
    view->addAction(actWelcome);

    QMenu *project = bar->addMenu("&Project");
    project->setObjectName("Project1");
    // The Project menu reuses the File menu's project actions, so enabling or disabling one
    // changes it in both menus.
    project->addActions({actNewProject, actOpenProject, actSaveProject, actCloseProject});
    project->addSeparator();
    project->addActions({actAddFile, actRemoveFile, ProjectInfo1});

    QMenu *compile = bar->addMenu("&Compile");
    compile->setObjectName("Compile1");
    compile->addActions({actCompile, actCompileIncVer, actCompAndProg, actProgram});

    QMenu *tools = bar->addMenu("&Tools");
    tools->setObjectName("Tools1");
    tools->addActions({P24InterruptWizard1, PeripheralPinSelect1, ASCITable1});
    tools->addSeparator();
    tools->addAction(Options1);

    QMenu *help = bar->addMenu("&Help");
    help->setObjectName("Help1");
    help->addAction(actHelp);
    QMenu *documents = help->addMenu("&Documents");
    documents->setObjectName("Documents1");
    documents->addActions({actOpenManual, actOpenManual24});
    // The product has no donation page, so Help has no "Donate" submenu.
    help->addSeparator();
    help->addAction(actAbout);

    // puTabs is not put in the menu bar. It is the context menu for the page tabs, and actClose
    // appears in it and in File.
    puTabs = new QMenu(this);
    puTabs->setObjectName("puTabs");
    puTabs->addAction(actClose);
    Pages1 = puTabs->addMenu("&Pages...");
    Pages1->setObjectName("Pages1");
    QAction *others = puTabs->addAction("Close all &other pages");
    others->setObjectName("Closeallotherpages1");
    // This entry is a plain action owned by the menu, with its own handler, rather than one of the
    // shared actions.
    connect(others, &QAction::triggered, this, &MainWindow::Closeallotherpages1Click);
}

QMenu *MainWindow::createPopupMenu()
{
    // Qt's own would toggle the bars behind the View menu's back, leaving its check marks wrong.
    auto *menu = new QMenu(this);
    // The menu offers the same four actions as View > Toolbars, so showing or hiding a bar goes
    // through the toolbarToggle connections and keeps both sets of check marks in step.
    menu->addActions({Files1, Edit2, CodeFolding1, compile1});
    return menu;
}

void MainWindow::CreateToolbars()
{
    // Bars cannot be moved or floated, so the layout is fixed. addToolBar places them in the top
    // area in the order they are created.
    const auto toolbar = [this](const char *name, const QString &title) {
        auto *bar = addToolBar(title);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setFloatable(false);
        return bar;
    };
    tbFiles = toolbar("tbFiles", "Files");
    addButton(tbFiles, actNewSource, "tbtnNew");
    // The button is fetched again, already named, to attach puNew. MenuButtonPopup makes the main
    // part trigger the action and the arrow open the menu.
    auto *newButton = namedButton(tbFiles, actNewSource, "tbtnNew");
    newButton->setMenu(puNew);
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    addButton(tbFiles, actOpen, "tbtnOpen");
    auto *openButton = namedButton(tbFiles, actOpen, "tbtnOpen");
    // The Open button's arrow opens puRecent, with its Project item and Recent submenu.
    openButton->setMenu(puRecent);
    openButton->setPopupMode(QToolButton::MenuButtonPopup);
    addButton(tbFiles, actSave, "tbtnSave");
    addButton(tbFiles, actSaveAll, "tbnSaveAll");
    addSeparator(tbFiles, "tbtnSep1");
    addButton(tbFiles, actOpenProject, "tbtnOpenProj");
    addButton(tbFiles, actAddFile, "tbtnAddFile");
    addButton(tbFiles, actCloseProject, "tbtnCloseProj");
    // This separator is left unnamed, unlike the others.
    tbFiles->addSeparator();
    addButton(tbFiles, actPrint, "tbtnPrint");

    tbEdit = toolbar("tbEdit", "Edit");
    addButton(tbEdit, actCut, "tbtnCut");
    addButton(tbEdit, actCopy, "tbtnCopy");
    addButton(tbEdit, actPaste, "tbtnPaste");
    addSeparator(tbEdit, "tbtnSep2");
    addButton(tbEdit, actUndo, "tbtnUndo");
    addButton(tbEdit, actRedo, "tbtnRedo");
    addSeparator(tbEdit, "tbtnSep3");
    addButton(tbEdit, actFind, "tbtnFind");
    addButton(tbEdit, actReplace, "tbtnReplace");
    addSeparator(tbEdit, "tbtnSep4");
    addButton(tbEdit, actIndent, "tbtnIndent");
    addButton(tbEdit, actOutDent, "tbtnOutdent");
    addButton(tbEdit, actBlockComment, "tbtnBlockComment");
    addButton(tbEdit, actBlockUncomment, "tbtnBlockUncomment");
    addSeparator(tbEdit, "tbtnSep5");
    addButton(tbEdit, actHeader, "tbtnHeader");

    tbCodeFolding = toolbar("tbCodeFolding", "Code Folding");
    addButton(tbCodeFolding, actAddFold, "tbtnAddCodeFold");
    addButton(tbCodeFolding, actRemoveCodeFold, "tbtnRemoveCodeFold");
    addButton(tbCodeFolding, actExpandAll, "tbtnExpandAll");
    addButton(tbCodeFolding, actCollapseAll, "tbtnCollapseAll");

    tbCompile = toolbar("tbCompile", "Compile");
    addButton(tbCompile, actCompile, "tbtnCompile");
    addButton(tbCompile, actCompileIncVer, "tbtnCompileIncVer");
    addButton(tbCompile, actCompAndProg, "tbtnCompAndProg");
    addButton(tbCompile, actProgram, "tbtnProgram");
    // The combo box sits inside a panel so it gets 5-pixel side margins and stays vertically
    // centred in the bar.
    auto *pnlCurrentProg = new QWidget(tbCompile);
    pnlCurrentProg->setObjectName("pnlCurrentProg");
    auto *progLayout = new QHBoxLayout(pnlCurrentProg);
    progLayout->setContentsMargins(5, 0, 5, 0);
    cmbCurrentProg = new QComboBox(pnlCurrentProg);
    cmbCurrentProg->setObjectName("cmbCurrentProg");
    cmbCurrentProg->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // AdjustToContents grows the box to its longest entry, but never below room for 14 characters.
    // The placeholder shows while no entry is selected.
    cmbCurrentProg->setMinimumContentsLength(14);
    cmbCurrentProg->setToolTip("Programmer");
    cmbCurrentProg->setPlaceholderText("(no programmer)");
    FocusedWheel::Require(cmbCurrentProg);
    progLayout->addWidget(cmbCurrentProg, 0, Qt::AlignVCenter);
    tbCompile->addWidget(pnlCurrentProg);
    // currentIndexChanged fires for changes made in code as well as by the user, including the
    // move away from no selection.
    connect(cmbCurrentProg, &QComboBox::currentIndexChanged, this, &MainWindow::cmbCurrentProgChange);
}

QWidget *MainWindow::CreateLeftPane()
{
    pnlLeftHandDock = new QWidget;
    pnlLeftHandDock->setObjectName("pnlLeftHandDock");
    auto *outer = new QHBoxLayout(pnlLeftHandDock);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The West shape turns the tabs to run down the side. The stretch below them keeps them at the
    // top of the column.
    tsLHTabs = paneTabs("tsLHTabs", QTabBar::RoundedWest,
                        {" Code Explorer ", " Library Explorer ", " File Explorer "}, pnlLeftHandDock);
    auto *tabColumn = new QVBoxLayout;
    tabColumn->addWidget(tsLHTabs);
    tabColumn->addStretch();
    outer->addLayout(tabColumn);

    auto *content = new QWidget(pnlLeftHandDock);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header starts with the first tab's caption, trimmed of its padding spaces: " Code
    // Explorer " gives "Code Explorer".
    lblLHHeader = new ElidedLabel(tsLHTabs->tabText(0).trimmed(), content);
    lblLHHeader->setObjectName("lblLHHeader");
    tbtnCloseLHSidebar = closeButton("tbtnCloseLHSidebar", content);
    column->addWidget(paneHeader("pnlLDSideBarHeader", lblLHHeader, tbtnCloseLHSidebar, content));
    pnlCodeExpl = namedPanel("pnlCodeExpl", content);
    pnlLibExpl = namedPanel("pnlLibExpl", content);
    pnlFileExpl = namedPanel("pnlFileExpl", content);
    pnlPDFExpl = namedPanel("pnlPDFExpl", content);
    // Each panel gets stretch 1 in the same column, below the header.
    for (QWidget *panel : {pnlCodeExpl, pnlLibExpl, pnlFileExpl, pnlPDFExpl})
        column->addWidget(panel, 1);

    // The folder tree is made when its tab is first shown: a file system model starts
    // scanning at once, and nothing slow runs before the first window.
    FileExplorerTree = nullptr;
    outer->addWidget(content, 1);
    connect(tsLHTabs, &QTabBar::currentChanged, this, &MainWindow::tsLHTabsChange);
    return pnlLeftHandDock;
}

QWidget *MainWindow::CreateRightPane()
{
    pnlRightHandDock = new QWidget;
    pnlRightHandDock->setObjectName("pnlRightHandDock");
    auto *outer = new QHBoxLayout(pnlRightHandDock);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // This pane mirrors the left one: content comes first and the tab column goes on the outer,
    // right-hand side.
    auto *content = new QWidget(pnlRightHandDock);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header starts empty. Nothing here copies a tab caption into it.
    lblRHHeader = new ElidedLabel(QString(), content);
    lblRHHeader->setObjectName("lblRHHeader");
    tbtnCloseRHSidebar = closeButton("tbtnCloseRHSidebar", content);
    column->addWidget(paneHeader("pnlRHSideBarHeader", lblRHHeader, tbtnCloseRHSidebar, content));

    pnlCodeList = namedPanel("pnlCodeList", content);
    tbClips = new QToolBar(pnlCodeList);
    tbClips->setObjectName("tbClips");
    // A narrow pane lists the buttons that do not fit in a menu: the captions carry access keys,
    // which their tooltips leave out.
    const auto clipButton = [this](const char *name, const QString &caption, const QStringList &icon) {
        // The action belongs to tbClips, and namedButton gives its button the object name.
        QAction *a = tbClips->addAction(ideIcon(icon), caption);
        namedButton(tbClips, a, name);
        return a;
    };
    connect(clipButton("tbOpenClips", "&Open Saved Clips", {"document-open"}), &QAction::triggered, this,
            &MainWindow::tbOpenClipsClick);
    connect(clipButton("tbSaveClips", "&Save Clips", {"document-save"}), &QAction::triggered, this,
            &MainWindow::tbSaveClipsClick);
    connect(clipButton("tbClearClips", "&Clear Clip List", {"edit-clear-all", "edit-clear"}), &QAction::triggered,
            this, &MainWindow::tbClearClipsClick);
    pnlCodeList->layout()->addWidget(tbClips);
    CodeList = new ClipListView(pnlCodeList);
    // DragOver connects straight to its handler, while DragDrop goes through a lambda that passes
    // the source object on to CodeListDragDrop.
    connect(CodeList, &ClipListView::DragOver, this, &MainWindow::CodeListDragOver);
    connect(CodeList, &ClipListView::DragDrop, this, [this](QObject *source) { CodeListDragDrop(source); });
    pnlCodeList->layout()->addWidget(CodeList);
    pnlProjMan = namedPanel("pnlProjMan", content);
    pnlLibMan = namedPanel("pnlLibMan", content);
    for (QWidget *panel : {pnlCodeList, pnlProjMan, pnlLibMan})
        column->addWidget(panel, 1);
    outer->addWidget(content, 1);

    // The East shape turns these tabs to run down the right side. The captions are padded with
    // spaces, as the left pane's are.
    tsRHTabs = paneTabs("tsRHTabs", QTabBar::RoundedEast, {"Code Clip List ", " Project Manager"},
                        pnlRightHandDock);
    auto *tabColumn = new QVBoxLayout;
    tabColumn->addWidget(tsRHTabs);
    tabColumn->addStretch();
    outer->addLayout(tabColumn);
    connect(tsRHTabs, &QTabBar::currentChanged, this, &MainWindow::tsRHTabsChange);
    return pnlRightHandDock;
}

QWidget *MainWindow::CreateCentre()
{
    // Auto-fill paints the palette background behind the page area, so gaps between children are
    // not left unpainted.
    pnlPageHolder = new QWidget;
    pnlPageHolder->setObjectName("pnlPageHolder");
    pnlPageHolder->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(pnlPageHolder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    EditorTabs = new PageTabBar(pnlPageHolder);
    EditorTabs->setObjectName("EditorTabs");
    // Document mode with no expanding draws flat tabs at their natural width. Scroll buttons
    // appear when the tabs outgrow the bar.
    EditorTabs->setDocumentMode(true);
    EditorTabs->setExpanding(false);
    EditorTabs->setUsesScrollButtons(true);
    EditorTabs->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(EditorTabs);
    // A click on a tab switches pages; selecting a tab in code does not (SelectTab blocks it).
    connect(EditorTabs, &QTabBar::currentChanged, this, [this] { EditorTabsChange(); });
    // The custom menu policy makes a right click emit customContextMenuRequested, which is routed
    // to puTabsPopup.
    connect(EditorTabs, &QWidget::customContextMenuRequested, this, &MainWindow::puTabsPopup);

    pnlEditPage = new QWidget(pnlPageHolder);
    pnlEditPage->setObjectName("pnlEditPage");
    // The stack is given pnlEditPage as parent and is not put in a layout here.
    pageStack = new PageStack(pnlEditPage);
    pageStack->setContentsMargins(0, 0, 0, 0);
    // The page area takes all spare height. pnlEditHeader, despite its name, is added after it and
    // sits below the pages.
    column->addWidget(pnlEditPage, 1);

    pnlEditHeader = new QWidget(pnlPageHolder);
    pnlEditHeader->setObjectName("pnlEditHeader");
    auto *header = new QHBoxLayout(pnlEditHeader);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    sbMemo = new QStatusBar(pnlEditHeader);
    sbMemo->setObjectName("sbMemo");
    sbMemo->setSizeGripEnabled(false);
    // These are the maximum widths of the five status panels. The last is raised to fit its
    // message plus 12 pixels: a message measuring 110 gives 122, while one under 88 leaves it at
    // 100.
    int widths[] = {100, 100, 100, 150, 100};
    // The device panel's own message must fit in the screen's font.
    widths[4] = qMax(widths[4], fontMetrics().horizontalAdvance("No device declared") + 12);
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(sbMemo);
        panel->setObjectName(QString("sbMemoPanel%1").arg(i));
        // Full width when there is room; a narrow window squeezes them rather than growing.
        panel->setMinimumWidth(24);
        panel->setMaximumWidth(widths[i]);
        panel->setTextFormat(Qt::PlainText);  // device and file names are shown as written
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The first four panels are centred and the fifth, the device panel, is left-aligned.
        panel->setAlignment(i < 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        sbMemo->addWidget(panel);
        statusPanels << panel;
    }
    header->addWidget(sbMemo, 1);
    tbBookmarks = new QToolBar(pnlEditHeader);
    tbBookmarks->setObjectName("tbBookmarks");
    addButton(tbBookmarks, actAddBookmark, "tbtnAddBookmark");
    addButton(tbBookmarks, actDeleteBookmark, "tbtnDeleteBookmark");
    addButton(tbBookmarks, actDeleteAllBookmarks, "tbtnDeleteAllBookmarks");
    tbtnGoToBookmark = new QToolButton(tbBookmarks);
    tbtnGoToBookmark->setObjectName("tbtnGoToBookmark");
    tbtnGoToBookmark->setIcon(actGoToBookmark->icon());
    tbtnGoToBookmark->setToolTip("Go To Bookmark");
    tbtnGoToBookmark->setPopupMode(QToolButton::InstantPopup);
    tbBookmarks->addWidget(tbtnGoToBookmark);
    tbtnAllowEdit = new QToolButton(tbBookmarks);
    tbtnAllowEdit->setObjectName("tbtnAllowEdit");
    tbtnAllowEdit->setIcon(ideIcon({"document-edit", "accessories-text-editor"}));
    tbtnAllowEdit->setToolTip("Allow Editing");
    // A widget added to a toolbar is shown and hidden through the action addWidget returns. The
    // button therefore starts hidden through tbtnAllowEditAction, which is kept for later changes.
    tbtnAllowEditAction = tbBookmarks->addWidget(tbtnAllowEdit);
    tbtnAllowEditAction->setVisible(false);
    connect(tbtnAllowEdit, &QToolButton::clicked, this, &MainWindow::tbtnAllowEditClick);
    header->addWidget(tbBookmarks);
    column->addWidget(pnlEditHeader);
    return pnlPageHolder;
}

QWidget *MainWindow::CreateBottomPane()
{
    pnlOutputWindow = new QWidget;
    pnlOutputWindow->setObjectName("pnlOutputWindow");
    auto *column = new QVBoxLayout(pnlOutputWindow);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    tsInfo = paneTabs("tsInfo", QTabBar::RoundedNorth, {"Messages", "Version", "History"}, pnlOutputWindow);
    strip->addWidget(tsInfo);
    strip->addStretch();
    tbtnCloseMessages = closeButton("tbtnCloseMessages", pnlOutputWindow);
    strip->addWidget(tbtnCloseMessages);
    column->addLayout(strip);
    pnlMessagesSub = namedPanel("pnlMessagesSub", pnlOutputWindow);
    pnlMessagesSub->setAutoFillBackground(true);
    pnlMessagesSub->setBackgroundRole(QPalette::Base);
    column->addWidget(pnlMessagesSub, 1);
    connect(tsInfo, &QTabBar::currentChanged, this, &MainWindow::tsInfoChange);
    return pnlOutputWindow;
}

void MainWindow::CreatePanes()
{
    // The vertical splitter puts the pages above the output pane. With collapsing off, a drag
    // cannot shrink either one to nothing.
    splCentre = new QSplitter(Qt::Vertical);
    splCentre->setObjectName("splCentre");
    splCentre->setChildrenCollapsible(false);
    splCentre->addWidget(CreateCentre());
    splCentre->addWidget(CreateBottomPane());
    // Stretch factor 1 on the centre makes window resizes go to the pages, while the output pane
    // keeps its height.
    splCentre->setStretchFactor(0, 1);
    // Handle 0 comes before the first widget and is never shown, so handle 1 is the bar between
    // pages and output.
    splCentre->handle(1)->setObjectName("Splitter3");

    splPanes = new QSplitter(Qt::Horizontal, this);
    splPanes->setObjectName("splPanes");
    splPanes->setChildrenCollapsible(false);
    splPanes->addWidget(CreateLeftPane());
    splPanes->addWidget(splCentre);
    splPanes->addWidget(CreateRightPane());
    // With stretch only on the middle, the side panes keep their widths as the window resizes.
    // Handles 1 and 2 lie on each side of the centre.
    splPanes->setStretchFactor(1, 1);
    splPanes->handle(1)->setObjectName("Splitter1");
    splPanes->handle(2)->setObjectName("Splitter2");
    setCentralWidget(splPanes);

    // Each close button triggers its checkable action. That clears the check and emits triggered,
    // so the pane is hidden by the same handler the View menu uses.
    connect(tbtnCloseLHSidebar, &QToolButton::clicked, actLeftDockWindow, &QAction::trigger);
    connect(tbtnCloseRHSidebar, &QToolButton::clicked, actRightDockWindow, &QAction::trigger);
    connect(tbtnCloseMessages, &QToolButton::clicked, actOutputWindow, &QAction::trigger);
}

void MainWindow::AssignImages()
{
    // The sizes are the screen's pixels; Qt lays out in device-independent ones.
    const auto square = [this](int pixels) {
        // For example, with a pixel ratio of 2, an icon of 32 screen pixels becomes a square of 16
        // device-independent pixels.
        const int side = deviceIndependentPixels(pixels, iconPixelRatio);
        return QSize(side, side);
    };
    const QSize tb = square(icons.toolbar);
    // All six toolbars share the one size, including the bookmark and clip bars that sit inside
    // panes.
    for (QToolBar *bar : {tbFiles, tbEdit, tbBookmarks, tbClips, tbCodeFolding, tbCompile})
        bar->setIconSize(tb);
    // The header's height is fixed at the toolbar icon's height plus 10.
    pnlEditHeader->setFixedHeight(tb.height() + 6 + 4);
    // The menu icon size is set only when the disabled-images style is present. Otherwise the menu
    // icons are left as they are.
    if (DisabledImagesStyle *style = disabledImagesStyle())
        style->setMenuIconSize(square(icons.menu).width());
    for (QToolButton *b : {tbtnCloseLHSidebar, tbtnCloseRHSidebar, tbtnCloseMessages})
        b->setIconSize(square(icons.closeButtons));
    // Tall page tabs get a 20 by 24 icon, converted the same way. Otherwise the icon is a 16-pixel
    // square.
    EditorTabs->setIconSize(icons.tallPageTabs ? QSize(deviceIndependentPixels(20, iconPixelRatio),
                                                       deviceIndependentPixels(24, iconPixelRatio))
                                               : square(16));
}
