// The fuse configurator on its real form: a device's fuses in the grid, the settings read back
// from a page's block, the buttons, the questions and the three ways the code leaves the form.
// Pages are a small stand-in for the editor page on a real editor control.
#include "CodeEditor.h"
#include "fuses/FuseConfigurator.h"
#include "fuses/FusePageTarget.h"
#include "HintHidePause.h"
#include "EditorLineEdits.h"
#include "fuses/FuseTipPopup.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// An editor page as the configurator sees it, on the real editor control.
class FakePage : public QWidget, public IFusePageTarget {
public:
    // The editor is created as a child of the page, so Qt's parent-child ownership deletes it with
    // the page. LoadLines fills it with the page's starting text; with no lines given, the page
    // starts empty.
    explicit FakePage(const QString &name, const QStringList &lines = {}) : name(name), memo(new CodeEditor(this))
    {
        memo->LoadLines(lines, 4);
    }

    QString name;
    CodeEditor *memo;
    // CurrentDevice returns this value. A test whose page must name another device sets it before
    // the form reads the page, as the read-back test does.
    QString device = QStringLiteral("16Z102");  // the device the page names, as the editor page keeps it
    // MarkUnsaved sets this; it stays false unless the form calls it. The write tests check it
    // after Apply.
    bool unsaved = false;
    // Counts ShowSourceView calls. Apply switches back to the source once, even after a Cancel at
    // the insert question.
    int sourceViews = 0;
    // Counts ShowPage calls. In the new-page mode each Apply shows the active page again, so two
    // Applies leave 2 here.
    int timesShown = 0;
    // AddBasicPage gives each new page these lines before the configurator writes its block, as a
    // real new page would start with a header.
    QStringList headerOfAdded;  // the text a new page starts with
    // Owns the pages AddBasicPage creates. Each page sits behind a unique_ptr, so the raw pointer
    // handed to the form stays valid when the vector grows, for as long as this page lives.
    std::vector<std::unique_ptr<FakePage>> added;

    QStringList PageLines() const override { return memo->Lines(); }
    int CursorLine() const override { return memo->ActiveLine(); }
    bool ReadOnly() const override { return memo->isReadOnly(); }
    QString CurrentDevice() override { return device; }
    QString DisplayName() const override { return name; }
    // Matches optional leading tabs or spaces, the word Device in any case, then one or more tabs,
    // spaces or '=', and captures the letters and digits that follow. "Device = 16Z102" and
    // "Device 16Z102" both give "16Z102". A line that does not match gives an empty string,
    // because captured(1) of a failed match is empty.
    QString DeviceDeclaredBy(const QString &line) const override
    {
        // Static, so the pattern is compiled once and shared by every call.
        static const QRegularExpression device(R"(^[\t ]*Device[\t =]+([0-9a-z]*))",
                                               QRegularExpression::CaseInsensitiveOption);
        return device.match(line).captured(1);
    }
    // Goes through the same EditorLineEdits helpers that pageLineEdits and insertAfterALine check.
    // The replace test relies on this when it expects one undo to restore the whole page.
    void InsertLines(int after, const QStringList &lines) override { EditorLineEdits::InsertLines(*memo, after, lines); }
    void ReplaceLines(int first, int count, const QStringList &lines) override
    {
        EditorLineEdits::ReplaceLines(*memo, first, count, lines);
    }
    void MarkUnsaved() override { unsaved = true; }
    void ShowSourceView() override { ++sourceViews; }
    void ShowPage() override { ++timesShown; }
    // The new page is stored in `added`, so ownership stays with this page and the form only
    // borrows the returned pointer. Tests inspect `added` for its name and text.
    IFusePageTarget *AddBasicPage(const QString &pageName) override
    {
        added.push_back(std::make_unique<FakePage>(pageName, headerOfAdded));
        return added.back().get();
    }
};

// The texts a widget paints inside a rectangle, as its paint engine receives them: a text cut
// to fit ("OSCIOF...") is painted as the cut text.
class PaintedText : public QPaintDevice {
public:
    // Renders the widget and its children into a device whose engine only records text items and
    // where they land. Only the given region is repainted, and only texts whose anchor point falls
    // inside the rectangle are returned. A cell that shows its name whole therefore yields exactly
    // that name, while an elided one yields the shortened string.
    static QStringList of(QWidget *widget, const QRect &area)
    {
        PaintedText device(widget->size());
        // The empty target offset renders at the device's origin, so the recorded positions are in
        // the widget's own coordinates, the same ones visualRect uses.
        widget->render(&device, {}, QRegion(area), QWidget::DrawChildren);
        QStringList texts;
        for (const auto &[text, at] : device.engine.texts)
            if (area.contains(at.toPoint()))
                texts << text;
        return texts;
    }

    // Returns the mutable engine from a const method, because QPaintDevice declares paintEngine
    // const while the engine must collect texts.
    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    // Reports the metrics QPainter and font measurement ask for. The size is the widget's, at 96
    // dpi, a device pixel ratio of 1 and 32-bit depth, so text is laid out as on a plain screen.
    // Any metric not listed reads as 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size.width();
        case PdmHeight: return size.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // The scaled ratio is the ratio of 1 multiplied by Qt's fixed scale factor, consistent
        // with PdmDevicePixelRatio above.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        default: return 0;
        }
    }

private:
    // Private, so the only way to get one is of(), which renders into it at once.
    explicit PaintedText(QSize size) : size(size) {}

    // Claims every feature so QPainter passes text to drawTextItem itself and does not emulate
    // features the engine lacks. All other drawing calls are accepted and dropped.
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        // Each painted text paired with its anchor in device coordinates. The list is in paint
        // order, and of() keeps that order.
        QList<std::pair<QString, QPointF>> texts;
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        // Maps the item's position through the painter's current transform. Views paint cells in
        // translated coordinates, and without the mapping every position would be local to its
        // cell, so the rectangle test in of() would fail.
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            texts.append({item.text(), painter()->transform().map(at)});
        }
        // Returns User because this engine is none of Qt's built-in kinds.
        Type type() const override { return User; }
    };
    QSize size;
    mutable Engine engine;
};

// The frame's rule line: an apostrophe, which starts a comment in the page's language, followed by
// 79 dashes, 80 characters in all.
const QString kSep = "'" + QString(79, '-');
// The four lines above the body. Index 3 is the blank line that the read-back test overwrites with
// the user's own lines.
const QStringList kFrameTop{kSep, "'**** Added by Fuse Configurator ****", "' Use the Fuses Tab to change these settings", ""};
// The three lines below the body. They start with a blank line, so the end comment is never next
// to the last setting.
const QStringList kFrameBottom{"", "'**** End of Fuse Configurator Settings ****", kSep};

// Frames a body as Apply and Preview write it. block({"Config1 FOSC_HS"}) gives 4 + 1 + 3 = 8
// lines, with the body at index 4.
QStringList block(const QStringList &body)
{
    return kFrameTop + body + kFrameBottom;
}

// The exact text of the question Apply asks when the page already holds a block. A '\r' separates
// its lines. The device-inside-the-block case appends to this same text.
const QString kReplaceQuestion = "Paste configuration code into the\ractive page and overwrite previous settings.";
const QString kInsertQuestion = "Pasting text at current cursor position\rIf cursor is correctly located click OK\r"
                                "or Cancel the insertion and reposition cursor";
// The text shown when an 8-bit "J" device is loaded while the register format is chosen. It is
// asked with Yes and Cancel only.
const QString kJWarning = "This device cannot be coded using\rFormat 2 syntax. Do you want to \rchange to Format 1?\r\r"
                          "Choose Yes to change to Format 1\ror Cancel to return to previous device";
// Shown when the extended instruction fuse is set ON, once per device load.
const QString kXINSTWarning = "QMX Compiler does not support the\rMicrochip\u00AE Extended Instruction Set.\r\r"
                              "Ensure the INSTX fuse is set to OFF";

// Default choices with only the output mode set. The hints checked in outputModeSetsApplysHint
// show that 1 writes into the current page, 2 into a new page and 3 onto the clipboard, while 0
// leaves the mode unset.
FuseConfigChoices options(int mode)
{
    FuseConfigChoices o;
    o.OutputMode = mode;
    return o;
}

}  // namespace

// Each test gets a fresh TestEnvironment in init() and drops it in cleanup(). A ScriptedPrompter
// created at the start of a test answers the form's questions from its queue and records what was
// asked.
class tst_FuseConfigurator : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

    // A form on the fixture installation, with the options given and a device loaded.
    std::unique_ptr<FuseConfigurator> makeForm(const FuseConfigChoices &o, const QString &device = {},
                                            const QString &compiler = TestEnvironment::fixtureCompiler())
    {
        // Order matters: the compiler path and options are set before GetInitialSettings, which is
        // what puts the options into effect (outputModeSetsApplysHint shows SetOptions alone
        // changes nothing). The device is loaded last. An empty device leaves the form with no
        // device loaded.
        auto form = std::make_unique<FuseConfigurator>();
        form->SetCompilerPath(compiler);
        form->SetOptions(o);
        form->GetInitialSettings();
        if (!device.isEmpty())
            form->ChangeDevice(device);
        return form;
    }

    // "NAME=VALUE|DESCR" per row.
    static QStringList rows(const FuseConfigurator &form)
    {
        // A cell may have no item, so a missing one reads as an empty string. A row with no
        // description still gives "NAME=VALUE|".
        QStringList out;
        for (int r = 0; r < form.FuseGrid->rowCount(); ++r) {
            auto text = [&](int c) { return form.FuseGrid->item(r, c) ? form.FuseGrid->item(r, c)->text() : QString(); };
            out << text(0) + "=" + text(1) + "|" + text(2);
        }
        return out;
    }

    // Unlike rows(), this expects the name and value items to exist on every row. It is only used
    // on grids a device has filled.
    static QStringList values(const FuseConfigurator &form)
    {
        QStringList out;
        for (int r = 0; r < form.FuseGrid->rowCount(); ++r)
            out << form.FuseGrid->item(r, 0)->text() + "=" + form.FuseGrid->item(r, 1)->text();
        return out;
    }

    // Opens the cell's drop-down list as a click does and returns it.
    static QComboBox *openList(FuseConfigurator &form, int row, int col)
    {
        // Destroys any editor a previous choice closed, so that findChild below can only find the
        // list edit() now opens. It returns null when the cell opens no list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form.FuseGrid->edit(form.FuseGrid->model()->index(row, col));
        return form.FuseGrid->viewport()->findChild<QComboBox *>();
    }

    // Chooses an item of the cell's drop-down list as the user does.
    static void choose(FuseConfigurator &form, int row, int col, const QString &item)
    {
        QComboBox *list = openList(form, row, col);
        // A failing QVERIFY here returns from this helper only. Qt still records the failure
        // against the running test.
        QVERIFY(list);
        const int i = list->findText(item);
        QVERIFY2(i >= 0, qPrintable(item));
        // Emitting activated is what a user's pick in the list does, so the form's handler runs
        // just as it would after a click.
        emit list->activated(i);
        // Flushes the deletion of the closed list before the test reads the grid or opens another
        // list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Chooses, in the value column, a setting other than the one the row shows.
    static void chooseAnother(FuseConfigurator &form, int row)
    {
        QComboBox *list = openList(form, row, 1);
        QVERIFY(list && list->count() > 1);
        // Picks item 1 when the row shows item 0, and item 0 otherwise, so the chosen value always
        // differs from the shown one. The list must hold at least two items.
        emit list->activated(list->currentIndex() == 0 ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A copy of the fixture installation with two more 8-bit devices: 18Z20J (18Z202's fuses) and
    // 16Z111 (a single fuse).
    QString installationWithMoreDevices()
    {
        // Builds the copy under the environment's root, so cleanup() removes it along with
        // everything else.
        const QString root = env->root() + "/compiler";
        const QString source = TestEnvironment::fixtureCompiler();
        // Copies these two 16-bit device files next to the edited 8-bit list, so the 16-bit
        // devices still load from the copy.
        for (const QString rel : {"Includes/PPI/P24Z303.ppi", "Includes/PPI/P24FJ64GA002.ppi"}) {
            QFile f(source + "/" + rel);
            f.open(QIODevice::ReadOnly);
            env->writeFile(root + "/" + rel, f.readAll());
        }
        QStringList lines = TextFile::load(source + "/Includes/8bit_device.info").lines;
        // The regular expression must match the whole line, so ".*" on both sides finds the line
        // holding the 18Z202 record.
        const int z202 = int(lines.indexOf(QRegularExpression(".*<PIC18Z202>.*")));
        // Takes everything from the 18Z202 record to the end of the list and renames it, so 18Z20J
        // gets exactly the same registers and fuses.
        QStringList extra = lines.mid(z202);
        extra.replaceInStrings("PIC18Z202", "PIC18Z20J");
        // A new device record with one configuration register and one fuse, OSC, which has two
        // settings. hintsOnlyOverGridsOfMoreThanOneRow needs such a one-row grid.
        extra << "<PA><DEVICE-RECORD-001><PIC16Z111><0><0><0><0><0><5F><Made-up 14-bit test device>"
              << "<CR><2007><CONFIG><3FFB><1><Configuration word at 2007>"
              << "<FU><OSC><Oscillator selection><0003><2>"
              << "<SE><LP><LP oscillator><0000>"
              << "<SE><XT><XT oscillator><0003>";
        // Inserts the lines back to front at the same index, which leaves them in their original
        // order ahead of the 18Z202 record.
        for (int i = int(extra.size()) - 1; i >= 0; --i)
            lines.insert(z202, extra[i]);
        // Written back with Windows line ends, a final line end and Latin-1 encoding.
        env->writeFile(root + "/Includes/8bit_device.info", lines.join("\r\n").toLatin1() + "\r\n");
        return root;
    }

private slots:
    // A fresh environment for every test, so no file written by one test is seen by the next.
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        env.reset();
        // HintHidePause holds a process-wide delay that a form's options set and that outlives the
        // form. Resetting it to 0 keeps one test's delay out of the next.
        HintHidePause::Set(0);
    }

    // ---- Listing ------------------------------------------------------------------------------

    void listsTheDevicesFuses_data()
    {
        // Each expected row is "NAME=VALUE|DESCR" with the device's default settings. The 16-bit
        // descriptions keep the leading space they are read with.
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("14-bit, one register") << "16Z101"
            << QStringList{"OSC=RC|RC oscillator", "WDT=OFF|Watchdog disabled", "PWRTE=OFF|Power-up timer disabled"};
        QTest::newRow("14-bit, two registers") << "16Z102"
            << QStringList{"FOSC=INTRC|Internal RC oscillator", "WDTE=ON|Watchdog enabled", "PLLEN=ON|4x PLL enabled"};
        QTest::newRow("PIC18") << "18Z202"
            << QStringList{"OSC=INTIO67|Internal oscillator, RA6 and RA7 I/O", "FCMEN=OFF|Fail-safe clock monitor disabled",
                           "STVREN=ON|Stack overflow reset enabled", "LVP=ON|Low-voltage programming enabled",
                           "XINST=OFF|Extended instruction set disabled"};
        QTest::newRow("16-bit, compiler defaults") << "24Z303"
            << QStringList{"FNOSC=FRCPLL| Fast RC with PLL", "IESO=ON| Two-speed start-up enabled",
                           "OSCIOFNC=OFF| OSC2 is clock output", "POSCMD=NONE| Primary oscillator disabled",
                           "FWDTEN=ON| Watchdog enabled", "WDTPS=PS32768| 1:32768"};
    }
    // Besides the rows, this checks that descriptions are italic and pure blue (0, 0, 255) and
    // that loading a device asks nothing.
    void listsTheDevicesFuses()
    {
        QFETCH(QString, device);
        QFETCH(QStringList, expected);
        ScriptedPrompter prompter;
        auto form = makeForm(options(1), device);
        QCOMPARE(rows(*form), expected);
        QTableWidgetItem *descr = form->FuseGrid->item(0, 2);
        QVERIFY(descr->font().italic());
        QCOMPARE(descr->foreground().color(), QColor(0, 0, 0xFF));
        QVERIFY(prompter.messages().isEmpty());
        // All rows at their defaults; nothing read from a page yet.
        QVERIFY(!form->btnDefault->isEnabled());
        QVERIFY(!form->BtnReset->isEnabled());
        QVERIFY(form->btnUpdate->isEnabled());
        QVERIFY(form->btnPreview->isEnabled());
    }

    // With compiler defaults turned off, 24Z303's first fuse starts at PRI instead of the FRCPLL
    // that listsTheDevicesFuses expects with them on.
    void compilerDefaultsOptionTakesEffectAtTheNextLoad()
    {
        ScriptedPrompter prompter;
        FuseConfigChoices o = options(1);
        o.UseCompDefs = false;
        auto form = makeForm(o, "24Z303");
        QCOMPARE(values(*form).first(), "FNOSC=PRI");
    }

    // Runs once for a device the installation does not know and once for an empty name. Each
    // starts from a loaded 16Z102 with its preview showing, so the checks prove that the old
    // device's code is cleared as well.
    void unknownOrEmptyDeviceLeavesNothingToWrite()
    {
        ScriptedPrompter prompter;
        FakePage page("blink", {"Main:"});
        for (const QString device : {"24Z999", ""}) {
            auto form = makeForm(options(1), "16Z102");
            form->ActivePage = &page;
            form->btnPreview->click();
            QVERIFY(form->advmPreview->text().contains("FOSC_INTRC"));
            form->ChangeDevice(device);
            QCOMPARE(form->FuseGrid->rowCount(), 0);
            // Nothing of the previous device stays in view.
            QCOMPARE(form->advmPreview->text(), QString());
            QVERIFY(form->PreviewLines().isEmpty());
            QVERIFY(!form->btnUpdate->isEnabled());
            // The disabled Apply button would ignore a click, so the slot is called directly to
            // prove it leaves the page alone and asks no question.
            form->btnUpdateClick();
            QCOMPARE(page.PageLines(), QStringList{"Main:"});
        }
        QVERIFY(prompter.asked.isEmpty());
    }

    // ---- Editing the grid ------------------------------------------------------------------------

    void aChoiceInEitherColumnShowsOneSetting()
    {
        // 16Z102's first row is FOSC, and its value list holds four settings that cannot be typed
        // over. Escape closes the list without a choice.
        ScriptedPrompter prompter;
        auto form = makeForm(options(1), "16Z102");
        QComboBox *list = openList(*form, 0, 1);
        QVERIFY(list);
        QVERIFY(!list->isEditable());
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->itemText(0), "LP");
        QCOMPARE(list->currentText(), "INTRC");
        QTest::keyClick(list, Qt::Key_Escape);

        // A pick in the value column updates the description as well. The Default button turns on
        // as soon as a row differs from its default, and the preview code follows at once.
        choose(*form, 0, 1, "HS");
        QCOMPARE(rows(*form).first(), "FOSC=HS|HS oscillator");
        QVERIFY(form->btnDefault->isEnabled());
        QVERIFY(form->PreviewLines().contains("Config1 FOSC_HS, WDTE_ON"));

        // A pick in the description column (column 2) sets the matching value in column 1.
        choose(*form, 1, 2, "Watchdog disabled");
        QCOMPARE(rows(*form)[1], "WDTE=OFF|Watchdog disabled");
        QVERIFY(form->PreviewLines().contains("Config1 FOSC_HS, WDTE_OFF"));

        // Default puts every row back to the device's defaults and turns itself off again.
        form->btnDefault->click();
        QCOMPARE(values(*form), (QStringList{"FOSC=INTRC", "WDTE=ON", "PLLEN=ON"}));
        QVERIFY(!form->btnDefault->isEnabled());
    }

    void previewButtonShowsAndHidesTheCode()
    {
        ScriptedPrompter prompter;
        auto form = makeForm(options(1), "16Z102");
        // The preview only reports itself visible once the form is shown, so the form must be on
        // screen for the visibility checks.
        form->show();
        QVERIFY(!form->advmPreview->isVisible());
        form->btnPreview->click();
        QVERIFY(form->MemoVisible());
        QVERIFY(form->advmPreview->isVisible());
        QCOMPARE(form->advmPreview->text().split('\n'),
                 block({"Config1 FOSC_INTRC, WDTE_ON", "Config2 PLLEN_ON"}));
        QVERIFY(form->advmPreview->isReadOnly());
        // No change marks: without their margin they would paint every line.
        QVERIFY(form->advmPreview->ChangedLines().isEmpty());
        // Its short lines leave nothing to scroll to sideways.
        form->advmPreview->viewport()->repaint();
        // Lets the repaint and any relayout finish before the scroll bar's visibility is checked.
        QCoreApplication::processEvents();
        QVERIFY(!form->advmPreview->horizontalScrollBar()->isVisible());
        // A device load hides the preview, but it comes back when the form is shown again.
        form->ChangeDevice("16Z101");
        QVERIFY(!form->advmPreview->isVisible());
        QVERIFY(form->MemoVisible());
        form->hide();
        form->show();
        QVERIFY(form->advmPreview->isVisible());
        form->btnPreview->click();
        QVERIFY(!form->advmPreview->isVisible());

        // The page's device arrives after the form is shown: the button then shows the hidden
        // preview at the first click, not at the second.
        form->btnPreview->click();
        form->ChangeDevice("16Z102");
        QVERIFY(!form->advmPreview->isVisible());
        form->btnPreview->click();
        QVERIFY(form->advmPreview->isVisible());
        QVERIFY(form->MemoVisible());
    }

    // Row 4 of 18Z202 is XINST, as listsTheDevicesFuses shows. Setting it ON warns once; a later
    // choice in another row does not warn again. Loading the device again, even the same one,
    // makes the next ON warn once more.
    void extendedInstructionWarningOncePerDeviceLoad()
    {
        ScriptedPrompter prompter;
        auto form = makeForm(options(1), "18Z202");
        choose(*form, 4, 1, "ON");
        QCOMPARE(prompter.messages(), QStringList{kXINSTWarning});
        choose(*form, 0, 1, "HS");
        QCOMPARE(prompter.messages().size(), 1);
        form->ChangeDevice("18Z202");
        choose(*form, 4, 1, "ON");
        QCOMPARE(prompter.messages(), (QStringList{kXINSTWarning, kXINSTWarning}));
    }

    // Names are never cut: the name column is as wide as the longest in the grid's font, in
    // bold as the active cell shows it; a device with short names keeps the starting width.
    // The name cell the user clicks paints its name in bold: every name, the device's longest
    // among them, shows whole there, in the font the grid paints it in, at the form's own font
    // and at a larger screen font.
    void theNameColumnFitsItsLongestName_data()
    {
        // 0 keeps the form's own font; any other value is a point size set on the grid before the
        // device loads.
        QTest::addColumn<int>("pointSize");  // 0: the form's own font
        QTest::newRow("the form's font") << 0;
        QTest::newRow("a larger screen font") << 14;
    }
    void theNameColumnFitsItsLongestName()
    {
        QFETCH(int, pointSize);
        ScriptedPrompter prompter;
        // The grid's font is changed before the device loads, because the column is sized for the
        // longest name when the device loads.
        auto form = makeForm(options(1));
        QTableWidget *grid = form->FuseGrid;
        if (pointSize > 0)
            grid->setFont(QFont(grid->font().family(), pointSize));
        form->ChangeDevice("24FJ64GA002");
        form->resize(600, 400);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(grid->rowCount() > 10);
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QModelIndex name = grid->model()->index(row, 0);
            grid->scrollTo(name);
            // A real click makes the cell current. The current cell paints its name in bold, the
            // widest case the column must fit.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(name).center());
            QCOMPARE(grid->currentIndex(), name);
            // Exactly one text must be painted in the cell and it must be the whole name. An
            // elided name would show up here as the shortened string.
            const QStringList painted = PaintedText::of(grid->viewport(), grid->visualRect(name));
            QCOMPARE(painted, QStringList{name.data().toString()});
        }

        // With the form's font back and a device whose names are short, the name column returns to
        // its starting width of 64.
        grid->setFont(form->font());
        form->ChangeDevice("16Z102");
        QCOMPARE(grid->columnWidth(0), 64);
    }

    // A description longer than its column stops before the drop-down arrow: the arrow's corner of
    // the cell looks as it does under a short description.
    void aLongDescriptionStopsBeforeTheArrow()
    {
        ScriptedPrompter prompter;
        auto form = makeForm(options(1), "16Z102");
        // A narrow form, so the long description below cannot fit in its column.
        form->resize(360, 400);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTableWidget *grid = form->FuseGrid;
        QTableWidgetItem *description = grid->item(1, 2);
        description->setText("High-speed crystal or resonator on OSC1 and OSC2, with the PLL enabled");
        const QRect cell = grid->visualItemRect(description);
        QVERIFY(grid->fontMetrics().horizontalAdvance(description->text()) > cell.width());
        // A square at the right end of the cell, as tall as the cell, where the drop-down arrow is
        // drawn.
        const QRect arrowCorner(cell.right() - cell.height(), cell.top(), cell.height(), cell.height());
        const QImage underLongText = grid->viewport()->grab(arrowCorner).toImage();
        description->setText("On");
        const QImage underShortText = grid->viewport()->grab(arrowCorner).toImage();
        // Identical pixels mean the long text draws nothing into the arrow's square.
        QCOMPARE(underLongText, underShortText);
    }

    void columnBorderDragKeepsTheValueColumnWide()
    {
        ScriptedPrompter prompter;
        auto form = makeForm(options(1), "16Z102");
        form->resize(600, 400);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QWidget *viewport = form->FuseGrid->viewport();
        // Sends a move with the given buttons held at a height of 5 pixels, inside the first row.
        // Sending the event directly avoids moving the real mouse.
        auto move = [&](int x, Qt::MouseButtons buttons) {
            QMouseEvent event(QEvent::MouseMove, QPointF(x, 5), viewport->mapToGlobal(QPointF(x, 5)), Qt::NoButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        // The border between the value and description columns: a 64-pixel name column plus a
        // 160-pixel value column, x = 224.
        const int border = 64 + 160;
        // 20 pixels right of the border is too far to grab it, so the cursor stays an arrow. At 3
        // pixels it becomes the split cursor.
        move(border + 20, Qt::NoButton);
        QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
        move(border + 3, Qt::NoButton);
        QCOMPARE(viewport->cursor().shape(), Qt::SplitHCursor);
        // Dragging 40 pixels right while on the border makes the value column 160 + 40 = 200
        // pixels wide.
        move(border + 40, Qt::LeftButton);  // the border follows the mouse
        QCOMPARE(form->FuseGrid->columnWidth(1), 200);
        move(64 + 90, Qt::LeftButton);
        QCOMPARE(form->FuseGrid->columnWidth(1), 90);
        // 80 pixels is under the 84-pixel minimum, so the width stays 90. Holding the right button
        // as well stops the drag altogether.
        move(64 + 80, Qt::LeftButton);  // narrower than 84 pixels: refused
        QCOMPARE(form->FuseGrid->columnWidth(1), 90);
        move(64 + 150, Qt::LeftButton | Qt::RightButton);  // only the left button alone drags
        QCOMPARE(form->FuseGrid->columnWidth(1), 90);
        // The description column takes whatever the name and value columns leave of the viewport.
        QCOMPARE(form->FuseGrid->columnWidth(2), form->FuseGrid->viewport()->width() - 64 - 90);
        // Leaving the viewport puts the arrow cursor back.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(viewport, &leave);
        QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    }

    // ---- Reading a page back -------------------------------------------------------------------

    void readsTheSettingsOfThePagesBlock_data()
    {
        // Each row gives the device, the page's text and the values the grid must show after
        // reading the page.
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("page");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("14-bit") << "16Z102"
            << QStringList{"Device = 16Z102"} + block({"Config1 FOSC_LP, WDTE_OFF", "Config2 PLLEN_OFF"}) + QStringList{"Main:"}
            << QStringList{"FOSC=LP", "WDTE=OFF", "PLLEN=OFF"};
        // The one-register form writes the fuse OSC as its value + "_OSC", a value that may hold "_".
        QTest::newRow("12-bit, one register") << "16F505"
            << block({"Config IntRC_RB4EN_OSC, WDT_ON, CP_OFF, MCLRE_ON"})
            << QStringList{"OSC=IntRC_RB4EN", "WDT=ON", "CP=OFF", "MCLRE=ON"};
        QTest::newRow("PIC18") << "18Z202"
            << block({"Config_Start", "  OSC = HS\t;HS oscillator", "  FCMEN = ON\t;on", "  STVREN = OFF\t;off",
                      "  LVP = OFF\t;off", "  XINST = OFF\t;off", "Config_End"})
            << QStringList{"OSC=HS", "FCMEN=ON", "STVREN=OFF", "LVP=OFF", "XINST=OFF"};
        QTest::newRow("16-bit") << "24Z303"
            << block({"Config FOSCSEL = FNOSC_PRI, IESO_OFF", "Config FOSC = OSCIOFNC_ON, POSCMD_HS",
                      "Config FWDT = FWDTEN_OFF, WDTPS_PS1"})
            << QStringList{"FNOSC=PRI", "IESO=OFF", "OSCIOFNC=ON", "POSCMD=HS", "FWDTEN=OFF", "WDTPS=PS1"};
    }
    // GetCurrentConfigs reads the block of ActivePage into the grid, and ConfigInSource reports
    // that a block was found.
    void readsTheSettingsOfThePagesBlock()
    {
        QFETCH(QString, device);
        QFETCH(QStringList, page);
        QFETCH(QStringList, expected);
        ScriptedPrompter prompter;
        FakePage target("blink", page);
        auto form = makeForm(options(1), device);
        form->ActivePage = &target;
        form->GetCurrentConfigs();
        QVERIFY(form->ConfigInSource());
        QCOMPARE(values(*form), expected);
        // The grid shows what the page holds: nothing to reset, nothing to apply.
        QVERIFY(!form->BtnReset->isEnabled());
        QVERIFY(!form->btnUpdate->isEnabled());
        // The page's values are not the defaults, so Default stays enabled.
        QVERIFY(form->btnDefault->isEnabled());

        // Any change from what the page holds turns on both Reset and Apply. Reset then reads the
        // page's values back into the grid.
        chooseAnother(*form, 0);
        QVERIFY(form->BtnReset->isEnabled());
        QVERIFY(form->btnUpdate->isEnabled());
        form->BtnReset->click();
        QCOMPARE(values(*form), expected);
    }

    // What Apply wrote, Fuses reads back, whatever the program holds around the block: its own
    // inline assembler or a label that begins with "Config" never changes what the grid shows,
    // so the next Apply never writes defaults over the user's choice. Nor do the user's own
    // lines inside the block, which the next Apply keeps just after the one block it leaves.
    void readsBackWhatApplyWroteAmongTheProgram_data()
    {
        // The page starts as a device line, a main loop and End. The columns add the user's lines
        // around and inside the block Apply writes.
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("assembler");  // "Format 1" assembler code
        QTest::addColumn<QString>("fuse");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("above");   // added between the device line and the block
        QTest::addColumn<QStringList>("below");   // added after the main loop
        QTest::addColumn<QStringList>("inside");  // typed over the blank line below the block's comment
        const QStringList inlineAsm{"Asm-", "  nop", "EndAsm-"};
        const QStringList configPins{"ConfigPins:", "  TRISB = 0", "  Return"};
        QTest::newRow("12-bit, inline assembler at the end")
            << "16F505" << false << "OSC" << "IntRC_RB4EN" << QStringList{} << inlineAsm << QStringList{};
        QTest::newRow("12-bit, inline assembler above the block")
            << "16F505" << false << "OSC" << "IntRC_RB4EN" << inlineAsm << QStringList{} << QStringList{};
        QTest::newRow("16-bit, a Config label below the main loop")
            << "24FJ64GA002" << false << "FNOSC" << "FRC" << QStringList{} << configPins << QStringList{};
        QTest::newRow("PIC18 assembler, a Config label above the block")
            << "18F452" << true << "OSC" << "HS" << configPins << QStringList{} << QStringList{};
        QTest::newRow("PIC18 compiler form, inline assembler at the end")
            << "18F452" << false << "OSC" << "HS" << QStringList{} << inlineAsm << QStringList{};
        QTest::newRow("12-bit, a Declare inside the block")
            << "16F505" << false << "OSC" << "IntRC_RB4EN" << QStringList{} << QStringList{}
            << QStringList{"Declare Xtal = 4"};
        QTest::newRow("12-bit, a Symbol and a Config label inside the block")
            << "16F505" << false << "OSC" << "IntRC_RB4EN" << QStringList{} << inlineAsm
            << QStringList{"Symbol LED = PORTB.0", "ConfigLed: High LED"};
        QTest::newRow("16-bit, a Dim and a statement inside the block")
            << "24FJ64GA002" << false << "FNOSC" << "FRC" << configPins << QStringList{}
            << QStringList{"Dim wCount As Word", "wCount = 0"};
        QTest::newRow("PIC18 assembler, a Declare inside the block")
            << "18F452" << true << "OSC" << "HS" << QStringList{} << QStringList{} << QStringList{"Declare Xtal = 20"};
        QTest::newRow("PIC18 compiler form, a label inside the block")
            << "18F452" << false << "OSC" << "HS" << QStringList{} << QStringList{} << QStringList{"Start:"};
    }
    void readsBackWhatApplyWroteAmongTheProgram()
    {
        QFETCH(QString, device);
        QFETCH(bool, assembler);
        QFETCH(QString, fuse);
        QFETCH(QString, setting);
        QFETCH(QStringList, above);
        QFETCH(QStringList, below);
        QFETCH(QStringList, inside);
        ScriptedPrompter prompter;
        // Apply asks about the cursor when there is no block, so this page has a place for the
        // first block to be inserted.
        FakePage target("blink", {"Device = " + device, "Main:", "  GoTo Main", "End"});
        // CurrentDevice must agree with the device line, which the form checks before it writes.
        target.device = device;
        FuseConfigChoices o = options(1);
        o.ASMCodingOn = assembler;
        auto form = makeForm(o, device);
        form->ActivePage = &target;
        form->GetCurrentConfigs();
        // Finds the row of the fuse to change by its name, since row numbers differ between
        // devices.
        const int row = int(rows(*form).indexOf(QRegularExpression("^" + fuse + "=.*")));
        QVERIFY(row >= 0);
        choose(*form, row, 1, setting);
        const QStringList chosen = values(*form);
        // Two answers are queued: Yes to write into the page, then OK to the second question,
        // because this page has no block yet.
        prompter.answer(mbYes);
        prompter.answer(mbOK);
        form->btnUpdate->click();
        QStringList page = target.PageLines();
        QVERIFY(page.size() > 4);

        // The above lines go in after the device line. Inserting them back to front keeps their
        // order.
        for (int i = int(above.size()) - 1; i >= 0; --i)
            page.insert(1, above[i]);
        // Each below line is inserted before the final "End", so they keep their order after the
        // main loop.
        for (const QString &line : below)
            page.insert(page.size() - 1, line);
        const QStringList code = form->PreviewLines();
        // code[2] is the block's second comment and code[3] the blank line under it. The search
        // starts at the comment, so an earlier blank line in the page cannot match.
        const int blank = int(page.indexOf(code[3], page.indexOf(code[2])));
        if (!inside.isEmpty()) {
            page.removeAt(blank);
            for (int i = int(inside.size()) - 1; i >= 0; --i)
                page.insert(blank, inside[i]);
        }
        // Replaces the editor's text with the edited page, as a user's typing would leave it.
        target.memo->LoadLines(page, 4);
        // Reloading the device puts the grid back at its defaults, so the following read must
        // supply every chosen value itself.
        form->ChangeDevice(device);
        form->GetCurrentConfigs();
        QVERIFY(form->ConfigInSource());
        QCOMPARE(values(*form), chosen);
        QVERIFY(!form->BtnReset->isEnabled());
        QVERIFY(!form->btnUpdate->isEnabled());

        // Another setting applied: one block, the user's lines right after it, the program whole.
        chooseAnother(*form, row);
        prompter.answer(mbYes);
        form->btnUpdate->click();
        QCOMPARE(prompter.messages().last(), kReplaceQuestion);
        const QStringList newCode = form->PreviewLines();
        QVERIFY(newCode != code);
        // The expected page has the user's inside lines right after the one new block, and
        // everything above, between and below in its place.
        const QStringList expected = QStringList{"Device = " + device} + above + newCode + inside
                                     + QStringList{"Main:", "  GoTo Main"} + below + QStringList{"End"};
        QCOMPARE(target.PageLines(), expected);
    }

    void resetTouchesOnlyTheRowsThePageNames()
    {
        ScriptedPrompter prompter;
        // The page's block names only FOSC.
        FakePage target("blink", block({"Config1 FOSC_HS"}));
        auto form = makeForm(options(1), "16Z102");
        // WDTE is set to OFF before the read. The expected values show that the read leaves this
        // row as it was and PLLEN at its default, changing only FOSC.
        choose(*form, 1, 1, "OFF");
        form->ActivePage = &target;
        form->GetCurrentConfigs();
        QVERIFY(form->ConfigInSource());
        QCOMPARE(values(*form), (QStringList{"FOSC=HS", "WDTE=OFF", "PLLEN=ON"}));
    }

    // The page holds the compiler form of the settings while the options ask for assembler. The
    // values match the page, so Reset stays off, but Apply stays on because it would write the
    // other syntax.
    void syntaxOtherThanTheOptionsAllowsApply()
    {
        ScriptedPrompter prompter;
        FuseConfigChoices o = options(1);
        o.ASMCodingOn = true;
        FakePage target("blink", block({"Config1 FOSC_LP, WDTE_OFF", "Config2 PLLEN_OFF"}));
        auto form = makeForm(o, "16Z102");
        form->ActivePage = &target;
        form->GetCurrentConfigs();
        QVERIFY(!form->BtnReset->isEnabled());
        QVERIFY(form->btnUpdate->isEnabled());
    }

    void pageWithoutBlockOrPageReadsNothing()
    {
        ScriptedPrompter prompter;
        FakePage target("blink", {"Device = 16Z102", "Main:"});
        auto form = makeForm(options(1), "16Z102");
        // With no active page there is nothing to read, and no block is reported.
        form->GetCurrentConfigs();  // no page
        QVERIFY(!form->ConfigInSource());
        form->ActivePage = &target;
        form->GetCurrentConfigs();
        QVERIFY(!form->ConfigInSource());
        QVERIFY(!form->BtnReset->isEnabled());
        // A page without a block leaves Apply on, so the settings can be written into it.
        QVERIFY(form->btnUpdate->isEnabled());
    }

    // ---- Writing into the page -----------------------------------------------------------------

    void replacesTheBlockInPlace_data()
    {
        // Each row gives the page before Apply, the exact question expected and the page after.
        // The grid differs from its defaults only in WDTE, so the new block carries WDTE_OFF.
        QTest::addColumn<QStringList>("page");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("expected");
        const QStringList oldBlock = block({"Config1 FOSC_LP, WDTE_ON", "Config2 PLLEN_OFF"});
        const QStringList newBlock = block({"Config1 FOSC_INTRC, WDTE_OFF", "Config2 PLLEN_ON"});
        QTest::newRow("between other lines")
            << QStringList{"Device = 16Z102"} + oldBlock + QStringList{"Main:"} << kReplaceQuestion
            << QStringList{"Device = 16Z102"} + newBlock + QStringList{"Main:"};
        // mid(1, size - 2) drops both rule lines, so the page starts on the start comment and ends
        // on the end comment.
        QTest::newRow("start on the first line, end on the last")
            << oldBlock.mid(1, oldBlock.size() - 2) << kReplaceQuestion << newBlock;
        QStringList withDevice = oldBlock;
        // Index 3 sits between the block's comments and its settings, inside the block.
        withDevice.insert(3, "Device = 16Z102");
        QTest::newRow("device inside the block")
            << withDevice + QStringList{"Main:"}
            << kReplaceQuestion + "\rDevice found within Config Data.\rThe device will now be placed after the fuse configs."
            << newBlock + QStringList{"Device = 16Z102", "Main:"};
        // A frame the user cut away: the lines next to the comments are the user's and stay.
        QTest::newRow("block without its separators")
            << QStringList{"Include \"x.inc\""} + oldBlock.mid(1, oldBlock.size() - 2) + QStringList{"Main:"}
            << kReplaceQuestion << QStringList{"Include \"x.inc\""} + newBlock + QStringList{"Main:"};
        // An end comment above the start hides nothing: the block below is still replaced.
        QTest::newRow("stray end comment above")
            << QStringList{"'**** End of Fuse Configurator Settings ****", "Main:"} + oldBlock << kReplaceQuestion
            << QStringList{"'**** End of Fuse Configurator Settings ****", "Main:"} + newBlock;
        // The start comment as the read-back finds it: a blank after it hides nothing.
        QStringList trailingBlank = oldBlock;
        // The start comment with a trailing blank must still be recognised as the start of the
        // block.
        trailingBlank[1] += " ";
        QTest::newRow("start comment with a trailing blank")
            << trailingBlank + QStringList{"Main:"} << kReplaceQuestion << newBlock + QStringList{"Main:"};
        // The user's lines inside the block stay, in order, just after the new block; the
        // configurator's own lines (blank ones included) are replaced.
        QStringList withUserLines = oldBlock;
        // Index 3 was the block's blank line. Then the Symbol goes before the second comment, and
        // three lines go before the end comment: the Dim, a blank line and the labelled statement.
        // The expected page keeps the four non-blank lines in order and drops the blank one.
        withUserLines[3] = "Declare Xtal = 4";
        withUserLines.insert(2, "Symbol LED = PORTB.0");
        withUserLines.insert(withUserLines.size() - 2, "Dim bCount As Byte");
        withUserLines.insert(withUserLines.size() - 2, "");
        withUserLines.insert(withUserLines.size() - 2, "Start: bCount = 0");
        QTest::newRow("user's lines inside the block")
            << QStringList{"Device = 16Z102"} + withUserLines + QStringList{"Main:"} << kReplaceQuestion
            << QStringList{"Device = 16Z102"} + newBlock
                   + QStringList{"Symbol LED = PORTB.0", "Declare Xtal = 4", "Dim bCount As Byte", "Start: bCount = 0",
                                 "Main:"};
        // Index 6 falls between Config1 and Config2. The device line is expected right after the
        // new block, ahead of the user's lines.
        withUserLines.insert(6, "Device 16Z102");
        QTest::newRow("user's lines and a device inside the block")
            << withUserLines + QStringList{"Main:"}
            << kReplaceQuestion + "\rDevice found within Config Data.\rThe device will now be placed after the fuse configs."
            << newBlock
                   + QStringList{"Device = 16Z102", "Symbol LED = PORTB.0", "Declare Xtal = 4", "Dim bCount As Byte",
                                 "Start: bCount = 0", "Main:"};
        // A start comment that lost its end comment stays where it is: the block below is replaced.
        QTest::newRow("start comment without end above a block with a user's line")
            << QStringList{"'**** Added by Fuse Configurator ****", "Dim a As Byte"} + withUserLines.mid(0, 6)
                   + withUserLines.mid(7) + QStringList{"Main:"}
            << kReplaceQuestion
            << QStringList{"'**** Added by Fuse Configurator ****", "Dim a As Byte"} + newBlock
                   + QStringList{"Symbol LED = PORTB.0", "Declare Xtal = 4", "Dim bCount As Byte", "Start: bCount = 0",
                                 "Main:"};
        // Comments that begin with ';' and differ in case still mark the block. A block without
        // rule lines is replaced by the full framed block.
        QTest::newRow("assembler comments, other case")
            << QStringList{";**** ADDED BY FUSE CONFIGURATOR ****", "Config1 FOSC_LP", ";**** end of fuse configurator settings ****", "End"}
            << kReplaceQuestion << newBlock + QStringList{"End"};
    }
    // Every case answers Yes to the one question and sets WDTE to OFF before Apply.
    void replacesTheBlockInPlace()
    {
        QFETCH(QStringList, page);
        QFETCH(QString, question);
        QFETCH(QStringList, expected);
        ScriptedPrompter prompter;
        prompter.answer(mbYes);
        FakePage target("blink", page);
        auto form = makeForm(options(1), "16Z102");
        form->ActivePage = &target;
        choose(*form, 1, 1, "OFF");
        form->btnUpdate->click();
        QCOMPARE(prompter.messages(), QStringList{question});
        QCOMPARE(target.PageLines(), expected);
        QVERIFY(target.unsaved);
        QCOMPARE(target.sourceViews, 1);
        // One undo step takes the page back.
        target.memo->undo();
        // The whole replacement must be a single undo step.
        QCOMPARE(target.PageLines(), page);
    }

    void withoutBlockInsertsAfterTheCursorOnASecondQuestion_data()
    {
        // The answer to the second question: OK inserts the block, Cancel leaves the page as it
        // was.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("OK") << int(mbOK) << true;
        QTest::newRow("Cancel") << int(mbCancel) << false;
    }
    void withoutBlockInsertsAfterTheCursorOnASecondQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, inserted);
        ScriptedPrompter prompter;
        prompter.answer(mbYes);
        prompter.answer(MsgButton(answer));
        // A start comment without its end comment is no block.
        const QStringList page{"Device = 16Z102", "'**** Added by Fuse Configurator ****", "Dim a As Byte",
                               "Main:", "  High PORTB.0", "End"};
        FakePage target("blink", page);
        target.memo->SetActiveLine(3);
        auto form = makeForm(options(1), "16Z102");
        form->ActivePage = &target;
        form->btnUpdate->click();
        QCOMPARE(prompter.messages(),
                 (QStringList{"Paste configuration code into the\ractive page", kInsertQuestion}));
        const QStringList code = block({"Config1 FOSC_INTRC, WDTE_ON", "Config2 PLLEN_ON"});
        // OK inserts the block after the cursor's line: the first four lines, the block, then the
        // rest.
        QCOMPARE(target.PageLines(), inserted ? page.mid(0, 4) + code + page.mid(4) : page);
        // Also after Cancel the user is sent back to the source to place the cursor.
        QVERIFY(target.unsaved);
        QCOMPARE(target.sourceViews, 1);
    }

    void onlyYesWrites_data()
    {
        // Each output mode is tried with each answer that is not Yes.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("answer");
        for (int mode : {1, 2, 3})
            for (MsgButton answer : {mbNo, mbCancel})
                QTest::addRow("mode %d, %s", mode, answer == mbNo ? "No" : "Cancel") << mode << int(answer);
    }
    void onlyYesWrites()
    {
        QFETCH(int, mode);
        QFETCH(int, answer);
        ScriptedPrompter prompter;
        prompter.answer(MsgButton(answer));
        // Known clipboard text, so a write by the clipboard mode would show.
        QApplication::clipboard()->setText("before");
        const QStringList page{"Device = 16Z102", "Main:"};
        FakePage target("blink", page);
        auto form = makeForm(options(mode), "16Z102");
        form->ActivePage = &target;
        form->btnUpdate->click();
        QCOMPARE(prompter.asked.size(), 1);
        // Whatever the mode, the first question offers Yes, No and Cancel.
        QCOMPARE(prompter.asked[0].buttons, mbYes | mbNo | mbCancel);
        QCOMPARE(target.PageLines(), page);
        QVERIFY(!target.unsaved);
        QVERIFY(target.added.empty());
        // After No or Cancel, none of the three outputs has changed: the page, a new page or the
        // clipboard.
        QCOMPARE(QApplication::clipboard()->text(), "before");
    }

    void applyWithoutPageDoesNothing()
    {
        ScriptedPrompter prompter;
        auto form = makeForm(options(1), "16Z102");
        // Without an active page, Apply asks nothing.
        form->btnUpdate->click();
        QVERIFY(prompter.asked.isEmpty());
    }

    // ---- A new page, the clipboard ---------------------------------------------------------------

    void newPageTakesTheCodeEachTime()
    {
        ScriptedPrompter prompter;
        prompter.answer(mbYes);
        prompter.answer(mbYes);
        FakePage target("blink", {"Device = 16Z102", "Main:"});
        // Mode 2 writes into a new page each time, named after the active page with "_cfg.inc"
        // appended.
        auto form = makeForm(options(2), "16Z102");
        form->ActivePage = &target;
        form->btnUpdate->click();
        // The second Apply must carry the change made in between (PLLEN OFF), so each new page
        // gets the code of its own moment.
        choose(*form, 2, 1, "OFF");
        form->btnUpdate->click();
        QCOMPARE(prompter.messages(), QStringList(2, "Paste configuration code into\ra new page and return to the IDE"));
        QCOMPARE(target.added.size(), size_t(2));
        QCOMPARE(target.added[0]->name, "blink_cfg.inc");
        QCOMPARE(target.added[0]->PageLines(), block({"Config1 FOSC_INTRC, WDTE_ON", "Config2 PLLEN_ON"}));
        QCOMPARE(target.added[1]->PageLines(), block({"Config1 FOSC_INTRC, WDTE_ON", "Config2 PLLEN_OFF"}));
        // The active page is shown again after each Apply and keeps its own text.
        QCOMPARE(target.timesShown, 2);
        QCOMPARE(target.PageLines(), (QStringList{"Device = 16Z102", "Main:"}));
    }

    void newPageKeepsItsHeaderWhole()
    {
        ScriptedPrompter prompter;
        prompter.answer(mbYes);
        FakePage target("blink");
        // The header the new page starts with must come before the block, whole.
        target.headerOfAdded = {"'  Name   : blink_cfg.inc", "'  Author : Test", "'"};
        auto form = makeForm(options(2), "16Z102");
        form->ActivePage = &target;
        form->btnUpdate->click();
        QCOMPARE(target.added.at(0)->PageLines(),
                 target.headerOfAdded + block({"Config1 FOSC_INTRC, WDTE_ON", "Config2 PLLEN_ON"}));
    }

    void clipboardTakesTheCodeWithWindowsLineEnds()
    {
        ScriptedPrompter prompter;
        prompter.answer(mbYes);
        FakePage target("blink", {"Main:"});
        // Mode 3 places the code on the clipboard and leaves the page untouched.
        auto form = makeForm(options(3), "16Z102");
        form->ActivePage = &target;
        form->btnUpdate->click();
        QCOMPARE(prompter.messages(), QStringList{"Place configuration code onto\rclipboard and return to the Editor"});
        QCOMPARE(QApplication::clipboard()->text(),
                 block({"Config1 FOSC_INTRC, WDTE_ON", "Config2 PLLEN_ON"}).join("\r\n"));
        QCOMPARE(target.PageLines(), QStringList{"Main:"});
    }

    // ---- Options ----------------------------------------------------------------------------------

    void outputModeSetsApplysHint()
    {
        ScriptedPrompter prompter;
        auto form = makeForm(options(0));
        QCOMPARE(form->OPMode(), 0);
        QCOMPARE(form->btnUpdate->toolTip(), "Output mode not set");
        const QStringList hints{"Paste code into current page", "Paste code into new page", "Place code onto clipboard"};
        for (int mode : {1, 2, 3}) {
            // SetOptions only stores the options; OPMode changes at the next GetInitialSettings.
            const int previous = form->OPMode();
            form->SetOptions(options(mode));
            QCOMPARE(form->OPMode(), previous);  // options take effect when applied
            form->GetInitialSettings();
            QCOMPARE(form->OPMode(), mode);
            QCOMPARE(form->btnUpdate->toolTip(), hints[mode - 1]);
        }
        // Mode 0 gets the "not set" hint, but the mode in force stays the last one applied, 3.
        form->SetOptions(options(0));
        form->GetInitialSettings();
        QCOMPARE(form->btnUpdate->toolTip(), "Output mode not set");
        QCOMPARE(form->OPMode(), 3);
    }

    void optionsShapeTheCodeAndTheHints()
    {
        ScriptedPrompter prompter;
        FuseConfigChoices o = options(1);
        o.ASMCodingOn = true;
        // With assembler coding and the tab prefix, the preview holds a line "\tasm-".
        o.AddTabPrefix = true;
        o.HintDelaySeconds = 7;
        auto form = makeForm(o, "16Z102");
        form->btnPreview->click();
        QVERIFY(form->PreviewLines().contains("\tasm-"));
        // The delay is given in seconds and kept in milliseconds, 7 s giving 7000, both on the
        // form and in the process-wide HintHidePause.
        QCOMPARE(form->HintDly(), 7000);
        QCOMPARE(HintHidePause::Get(), 7000);
    }

    // The "J" question: Format 2 cannot code such 8-bit devices.
    void jDeviceWithFormat2Asks()
    {
        ScriptedPrompter prompter;
        const QString compiler = installationWithMoreDevices();
        FuseConfigChoices o = options(1);
        o.ASMCodingOn = true;
        // Assembler coding with the register format, the combination the J question is about.
        o.UseRegFormat = true;
        auto form = makeForm(o, "18Z202", compiler);
        const QStringList z202 = values(*form);
        FakePage target("blink", block({"Config_Start", "  OSC = HS", "Config_End"}));
        form->ActivePage = &target;

        prompter.answer(mbCancel);
        // Cancel keeps 18Z202's rows in the grid, but they no longer match the page's device. The
        // form then counts as detached.
        form->ChangeDevice("18Z20J");
        QCOMPARE(prompter.messages(), QStringList{kJWarning});
        QCOMPARE(prompter.asked[0].buttons, mbYes | mbCancel);
        QCOMPARE(values(*form), z202);
        // Those rows belong to 18Z202: neither written into nor read from the 18Z20J page.
        QVERIFY(form->Detached());
        QVERIFY(!form->btnUpdate->isEnabled());
        // A click on the disabled Apply and a read of the page both do nothing. The single message
        // counted shows no further question was asked.
        form->btnUpdate->click();
        form->GetCurrentConfigs();
        QVERIFY(!form->ConfigInSource());
        QCOMPARE(prompter.messages().size(), 1);

        // Yes loads 18Z20J. The code generator turns the register format off for this load only,
        // so the code uses "Config OSC = ..." and never "__Config".
        prompter.answer(mbYes);
        form->ChangeDevice("18Z20J");
        QVERIFY(!form->Detached());
        QCOMPARE(form->Fuses().Device, "18Z20J");
        QVERIFY(!form->CodeGen().UseRegFormat);
        form->btnPreview->click();
        const QString code = form->PreviewLines().join('\n');
        QVERIFY(code.contains("\nConfig OSC = INTIO67\t;"));
        QVERIFY(!code.contains("__Config"));
        // GetInitialSettings restores the register format from the stored options.
        form->GetInitialSettings();
        QVERIFY(form->CodeGen().UseRegFormat);

        // 16-bit devices never use Format 2 and are not asked about.
        form->ChangeDevice("24FJ64GA002");
        QCOMPARE(prompter.messages().size(), 2);
        QVERIFY(form->FuseGrid->rowCount() > 0);
    }

    void hintsOnlyOverGridsOfMoreThanOneRow()
    {
        ScriptedPrompter prompter;
        const QString compiler = installationWithMoreDevices();
        // 16Z111, added by installationWithMoreDevices, has a single fuse and so a single row.
        auto form = makeForm(options(1), "16Z111", compiler);
        form->resize(600, 400);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->FuseGrid->rowCount(), 1);
        QWidget *viewport = form->FuseGrid->viewport();
        // A point 10 pixels in and 3 pixels below the top of the only row.
        const QPoint inRow(10, form->FuseGrid->rowViewportPosition(0) + 3);
        QHelpEvent help(QEvent::ToolTip, inRow, viewport->mapToGlobal(inRow));
        QApplication::sendEvent(viewport, &help);
        // A tooltip event over a one-row grid shows no tip.
        QVERIFY(QToolTip::text().isEmpty());

        form->ChangeDevice("16Z102");
        QHelpEvent again(QEvent::ToolTip, inRow, viewport->mapToGlobal(inRow));
        QApplication::sendEvent(viewport, &again);
        // After loading 16Z102, which has three rows, the same event shows a tip that holds a
        // fuse's description.
        QVERIFY(QToolTip::text().contains("Oscillator selection"));
        QToolTip::hideText();
    }

    // ---- Line edits in the page model --------------------------------------------------------------

    void pageLineEdits_data()
    {
        // ReplaceLines(first, count, lines) removes count lines from first and puts lines in their
        // place. A count of 0 inserts before line first.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("after");
        const QStringList abc{"a", "b", "c"};
        QTest::newRow("into an empty page") << QStringList{} << 0 << 0 << QStringList{"x", "y"} << QStringList{"x", "y"};
        QTest::newRow("at the top") << abc << 0 << 0 << QStringList{"x"} << QStringList{"x", "a", "b", "c"};
        QTest::newRow("in the middle") << abc << 1 << 0 << QStringList{"x"} << QStringList{"a", "x", "b", "c"};
        QTest::newRow("at the end") << abc << 3 << 0 << QStringList{"x"} << QStringList{"a", "b", "c", "x"};
        // A first line past the end appends, as 9 on a three-line page shows.
        QTest::newRow("past the end") << abc << 9 << 0 << QStringList{"x"} << QStringList{"a", "b", "c", "x"};
        QTest::newRow("replace the middle") << abc << 1 << 1 << QStringList{"x", "y"} << QStringList{"a", "x", "y", "c"};
        QTest::newRow("replace the tail") << abc << 1 << 2 << QStringList{"x"} << QStringList{"a", "x"};
        QTest::newRow("replace all") << abc << 0 << 3 << QStringList{"x"} << QStringList{"x"};
        QTest::newRow("delete the tail") << abc << 2 << 1 << QStringList{} << QStringList{"a", "b"};
        QTest::newRow("delete all") << abc << 0 << 3 << QStringList{} << QStringList{};
        // A line with a character outside the 16-bit range and an accented letter. Positions count
        // whole lines, however many code units a line holds.
        QTest::newRow("wide characters") << QStringList{"\U0001F600\u00E9", "b"} << 2 << 0 << QStringList{"x"}
                                         << QStringList{"\U0001F600\u00E9", "b", "x"};
        // Replacing a wide last line must take it out whole.
        QTest::newRow("after a wide last line") << QStringList{"b", "\U0001F600\u00E9"} << 1 << 1 << QStringList{"x"}
                                                << QStringList{"b", "x"};
    }
    void pageLineEdits()
    {
        QFETCH(QStringList, before);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, after);
        CodeEditor memo;
        memo.LoadLines(before, 4);
        EditorLineEdits::ReplaceLines(memo, first, count, lines);
        QCOMPARE(memo.Lines(), after);
        // LineCount must agree with Lines(), including 0 after deleting everything.
        QCOMPARE(memo.LineCount(), int(after.size()));
    }

    void insertAfterALine()
    {
        CodeEditor memo;
        // InsertLines inserts after the given line: -1 puts lines at the top, which fills the
        // empty editor here.
        EditorLineEdits::InsertLines(memo, -1, {"a", "c"});
        EditorLineEdits::InsertLines(memo, 0, {"b"});
        // An index past the last line appends.
        EditorLineEdits::InsertLines(memo, 7, {"d"});
        QCOMPARE(memo.Lines(), (QStringList{"a", "b", "c", "d"}));
    }

    // ---- The tip window ------------------------------------------------------------------------------

    void tipWindowAnswersByItsCheckBoxAndClosesOnAClick()
    {
        FuseTipPopup tip;
        QVERIFY(tip.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(tip.windowFlags() & Qt::WindowStaysOnTopHint);
        // A frameless tip window that stays on top, with a pale yellow background (255, 255, 128).
        QCOMPARE(tip.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(tip.chkNoShow->text(), "Do not show next time");
        tip.show();
        // Each click on the check box flips the answer: checked gives Yes, unchecked gives No. The
        // window stays open.
        QTest::mouseClick(tip.chkNoShow, Qt::LeftButton);
        QCOMPARE(tip.ModalResult(), mbYes);
        QTest::mouseClick(tip.chkNoShow, Qt::LeftButton);
        QCOMPARE(tip.ModalResult(), mbNo);
        QVERIFY(tip.isVisible());
        // A click on the text closes the window.
        QTest::mouseClick(tip.HTMLabel1, Qt::LeftButton);
        QVERIFY(!tip.isVisible());
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test. The moc file is
// included because this .cpp defines a Q_OBJECT class.
QTEST_MAIN(tst_FuseConfigurator)
#include "tst_FuseConfigurator.moc"
