// The options dialog's five pages, laid out in code, and the connections of their controls.
#include "options/OptionsDialog.h"

#include "options/ColourControls.h"
#include "options/OptionsRules.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rows of the colour grid: low enough that the dialog, which shows them all, fits a laptop screen.
constexpr int ColourGridRowHeight = 20;


// Sets the widget's object name from the plain ASCII name and hands back the same pointer, so a
// control can be built, named and stored in one expression, keeping its own type through the
// template.
template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A named check box; it starts unchecked, as Qt builds it.
QCheckBox *check(const char *name, const QString &caption)
{
    return named(new QCheckBox(caption), name);
}

// With no hint the tooltip is set to an empty string, which Qt treats as no tooltip, so the same
// helper serves buttons with and without one.
QPushButton *button(const char *name, const QString &caption, const QString &hint = QString())
{
    auto *b = named(new QPushButton(caption), name);
    b->setToolTip(hint);
    return b;
}

// A named radio button; it becomes exclusive with the other radio buttons that end up sharing its
// parent.
QRadioButton *radio(const char *name, const QString &caption)
{
    return named(new QRadioButton(caption), name);
}

// The `:disabled` rule turns the note gray whenever it or any widget above it is disabled, so a
// note follows the enabled state of the controls it explains.
QLabel *navyNote(const char *name, const QString &text)
{
    auto *label = named(new QLabel(text), name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: navy; font-style: italic; } QLabel:disabled { color: gray; }"));
    return label;
}

// A labelled edit with its "..." button in one row of a grid.
// The edit spans `editColumns` columns from column 1; the button follows it at the right.
void pathRow(QGridLayout *grid, int row, const QString &label, QWidget *edit, QPushButton *browse,
             int editColumns = 1)
{
    // Example: row 4 with `editColumns` 2 puts the label in column 0, the edit across columns 1
    // and 2, and the button in column 3.
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(edit, row, 1, 1, editColumns);
    grid->addWidget(browse, row, 1 + editColumns);
    // A fixed 30 pixels keeps every "..." button the same narrow width while the edit beside it
    // takes the row's spare room.
    browse->setFixedWidth(30);
}

// cmbFontSizeKeyPress: the size box takes digits of a size the editor shows, typed or pasted.
class FontSizeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The cursor position is ignored. Text that `FontSizeTypable` refuses is blocked as it is
    // typed. Text that is allowed but does not yet give a size above zero is Intermediate, so
    // typing can go on but the combo box will not take it as final.
    State validate(QString &input, int &) const override
    {
        if (!FontSizeTypable(input))
            return Invalid;
        return FontSizeFromText(input, 0) > 0 ? Acceptable : Intermediate;
    }
};

// The width a grid cell needs to show the text whole, with the grid's own 4 pixels of margin.
int cellWidthFor(const QTableWidget &grid, const QString &text)
{
    // The option is filled the way the view fills one for a text-only cell, with the grid's own
    // font, so the style's answer includes its item padding.
    QStyleOptionViewItem option;
    option.initFrom(grid.viewport());
    option.font = grid.font();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &grid).width() + 4;
}

// Columns sized once for whatever they can hold, so no colour name is ever cut, and the style
// column takes the rest: the grid never has anything to scroll sideways.
void sizeColourGridColumns(QTableWidget &grid)
{
    // Every row's column-0 text is collected, the "Item" title in row 0 included. The grid's items
    // must all exist by now, since `item()` gives null for an empty cell.
    QStringList captions;
    for (int row = 0; row < ColourGridRows; ++row)
        captions << grid.item(row, 0)->text();
    // A colour without a name shows seven hexadecimal digits.
    QString widestDigit;
    // `widestDigit` starts empty, with an advance of 0, so '0' is taken first. A later digit
    // replaces it only when strictly wider, so on a tie the earlier digit stays.
    for (const QChar digit : QStringLiteral("0123456789ABCDEF"))
        if (grid.fontMetrics().horizontalAdvance(digit) > grid.fontMetrics().horizontalAdvance(widestDigit))
            widestDigit = digit;
    // Columns 1 and 2 must fit "None", seven of the widest digit, their own titles and every
    // picker colour name. Both get the width of the widest of these, so the two colour columns
    // always line up.
    QStringList colours{QStringLiteral("None"), widestDigit.repeated(7), grid.item(0, 1)->text(),
                        grid.item(0, 2)->text()};
    for (const NamedColour &c : PickerColours())
        colours << c.Name;
    auto widest = [&grid](const QStringList &texts) {
        int width = 0;
        for (const QString &text : texts)
            width = std::max(width, cellWidthFor(grid, text));
        return width;
    };
    // Column 0 fits the longest caption. Column 3, the style column, is the last section and takes
    // whatever width is left.
    grid.setColumnWidth(0, widest(captions));
    grid.setColumnWidth(1, widest(colours));
    grid.setColumnWidth(2, widest(colours));
    grid.horizontalHeader()->setStretchLastSection(true);
}

// A page that scrolls when the dialog is lower (or narrower) than the page needs: it asks for
// the page's whole size, so the dialog is as large as its largest page where the screen has room.
class PageScroller : public QScrollArea {
public:
    // No frame, so the page sits inside the tab as if unwrapped. The page is resizable, so it
    // grows to fill the viewport and only scrolls once the viewport is smaller than it needs.
    explicit PageScroller(QWidget *page)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(page);
    }
    // The scroll area's own hint would be small. Passing on the page's hint makes the tab widget,
    // and so the dialog, ask for the whole page.
    QSize sizeHint() const override { return widget()->sizeHint(); }
    // Forwarding height-for-width lets wrapped text on a page report the height it needs at a
    // given width. `KeepOneSize` relies on this.
    bool hasHeightForWidth() const override { return widget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return widget()->heightForWidth(width); }
};

// No wrapping, so each header line shows as one line, as it will be written, and long lines scroll
// sideways instead of breaking.
QPlainTextEdit *headerMemo(const char *name)
{
    auto *memo = named(new QPlainTextEdit, name);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// Each item gets the list as its parent, which adds it and gives the list ownership. Every item is
// user-checkable and starts unchecked.
QListWidget *checkList(const char *name, const QStringList &items)
{
    auto *list = named(new QListWidget, name);
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->setSpacing(1);  // a little air between the check boxes
    return list;
}

}  // namespace

void OptionsDialog::CreateControls()
{
    // Tab indices 0 to 4 follow this order: General, Highlighter, Headers, Programmers, Fuse
    // Config. `KeepOneSize` walks every index, and each page sits in a `PageScroller` so it can
    // scroll once the dialog's size is fixed.
    PageControl = named(new QTabWidget, "PageControl");
    PageControl->addTab(new PageScroller(CreateGeneralPage()), QStringLiteral("General"));
    PageControl->addTab(new PageScroller(CreateHighlighterPage()), QStringLiteral("Highlighter"));
    PageControl->addTab(new PageScroller(CreateHeadersPage()), QStringLiteral("Headers"));
    PageControl->addTab(new PageScroller(CreateProgrammersPage()), QStringLiteral("Programmers"));
    PageControl->addTab(new PageScroller(CreateFuseConfigPage()), QStringLiteral("Fuse Config"));

    // The stretch added before them pushes Apply, OK and Cancel to the right edge.
    btnApply = button("btnApply", QStringLiteral("Apply"));
    btnOK = button("btnOK", QStringLiteral("OK"));
    btnCancel = button("btnCancel", QStringLiteral("Cancel"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnApply);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);

    // Built with `this` as parent, this becomes the dialog's `layout()`, the frame `KeepOneSize`
    // measures.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(bottom);
}

void OptionsDialog::MeasurePages()
{
    // The grid's items must exist, so `CreateControls` has to have run first. The colour columns
    // are sized before `KeepOneSize` records the dialog's size.
    sizeColourGridColumns(*sgdColors);
    KeepOneSize();
}

void OptionsDialog::KeepOneSize()
{
    // A page whose text wraps asks for its height at the dialog's width, which a fixed-size
    // layout would follow page by page: the dialog takes the largest size any page asks for.
    QLayout *frame = layout();
    // The tab on show is noted here and put back at the end, so measuring leaves the dialog
    // showing the same page.
    const int shown = PageControl->currentIndex();
    // The width comes from the starting page's hint, and the loop raises only the height. Example:
    // pages asking 300, 420 and 380 pixels at that width give a stored height of 420, unless the
    // starting hint is already taller.
    QSize size = frame->totalSizeHint();
    for (int page = 0; page < PageControl->count(); ++page) {
        PageControl->setCurrentIndex(page);
        // Invalidating makes the layout recompute its hints for the page just made current.
        // Without it, the cached figures of the previous page would be read again.
        frame->invalidate();
        // Layouts holding wrapped text answer for the given width. The others give their plain
        // hint height.
        const int height = frame->hasHeightForWidth() ? frame->totalHeightForWidth(size.width())
                                                      : frame->totalSizeHint().height();
        size.setHeight(std::max(size.height(), height));
    }
    PageControl->setCurrentIndex(shown);
    fNaturalSize = size;
}

// A fixed size from an earlier call sets both minimum and maximum, so the minimum is cleared first
// or the resize to the natural size could be held back.
void OptionsDialog::PlaceOnScreen(bool Centre)
{
    // The dialog's border is fixed, but the dialog is never larger than the room the screen
    // leaves it: the pages scroll instead.
    setMinimumSize(0, 0);
    setMaximumSize(fNaturalSize);
    resize(fNaturalSize);
    if (Centre)
        centreOn(this, parentWidget());
    else
        fitIntoAvailableScreen(this);
    // Whatever size the dialog ends with after placing, possibly smaller than `fNaturalSize`, is
    // locked as its minimum and maximum.
    setFixedSize(size());
}

QWidget *OptionsDialog::CreateGeneralPage()
{
    // The page is three group boxes stacked top to bottom, each with its own layout that parents
    // its controls.
    auto *page = new QWidget;

    auto *paths = named(new QGroupBox(QStringLiteral("File Paths")), "gbFilePaths");
    auto *pathGrid = new QGridLayout(paths);
    edSourcePath = named(new QLineEdit, "edSourcePath");
    btnBrowseSourcePath = button("btnBrowseSourcePath", QStringLiteral("..."));
    edOutputPath = named(new QLineEdit, "edOutputPath");
    btnBrowseOutputPath = button("btnBrowseOutputPath", QStringLiteral("..."));
    cbLibraryPaths = named(new QComboBox, "cbLibraryPaths");
    // Editable, so a library path can be typed as well as picked.
    cbLibraryPaths->setEditable(true);
    btnLibraryPath = button("btnLibraryPath", QStringLiteral("..."));
    edCompilerPath = named(new QLineEdit, "edCompilerPath");
    btnBrowseCompilerPath = button("btnBrowseCompilerPath", QStringLiteral("..."));
    // The output path row is built disabled.
    edOutputPath->setEnabled(false);
    btnBrowseOutputPath->setEnabled(false);
    pathRow(pathGrid, 0, QStringLiteral("Source Path"), edSourcePath, btnBrowseSourcePath);
    pathRow(pathGrid, 1, QStringLiteral("Output Path"), edOutputPath, btnBrowseOutputPath);
    pathRow(pathGrid, 2, QStringLiteral("Library Paths"), cbLibraryPaths, btnLibraryPath);
    pathRow(pathGrid, 3, QStringLiteral("Compiler Path"), edCompilerPath, btnBrowseCompilerPath);

    auto *editor = named(new QGroupBox(QStringLiteral("Editor Settings")), "gbEditorSettings");
    auto *editorGrid = new QGridLayout(editor);
    chkShowLHgutter = check("chkShowLHgutter", QStringLiteral("Show left hand gutter"));
    chkShowLineNumbers = check("chkShowLineNumbers", QStringLiteral("Show line numbers in left hand gutter"));
    chkShowModifications = check("chkShowModifications", QStringLiteral("Show Modifications"));
    chkShowRightGutter = check("chkShowRightGutter", QStringLiteral("Show right margin at "));
    seRightGutterVal = named(new QSpinBox, "seRightGutterVal");
    // The margin spin box allows 0 to 1000. The tab width allows 1 to 32, so a tab can never be
    // zero spaces wide.
    seRightGutterVal->setRange(0, 1000);
    chkSmartTabs = check("chkSmartTabs", QStringLiteral("Smart Tabs"));
    seTabWidth = named(new QSpinBox, "seTabWidth");
    seTabWidth->setRange(1, 32);
    chkShowCodeFolding = check("chkShowCodeFolding", QStringLiteral("Show Code folding"));
    chkHighLightParenthesis = check("chkHighLightParenthesis", QStringLiteral("Highlight Parenthesis "));
    chkEnableBlockComment = check("chkEnableBlockComment", QStringLiteral("Use Block Comment Chars"));
    chkEnableBlockComment->setToolTip(QStringLiteral("Use (* *) to block comment"));
    chkBlockLineByLine = check("chkBlockLineByLine", QStringLiteral("Block Comment Line by Line"));
    chkShowParameterHints = check("chkShowParameterHints", QStringLiteral("Show Parameter hints"));
    chkUseMetaData = check("chkUseMetaData", QStringLiteral("Save Metadata"));
    // Two columns of six rows: gutter, margin and tab options on the left, the other six check
    // boxes on the right.
    editorGrid->addWidget(chkShowLHgutter, 0, 0);
    editorGrid->addWidget(chkShowLineNumbers, 1, 0);
    editorGrid->addWidget(chkShowModifications, 2, 0);
    // The trailing stretch keeps the check box, spin box and "spaces" packed at the left of the
    // cell.
    auto *margin = new QHBoxLayout;
    margin->addWidget(chkShowRightGutter);
    margin->addWidget(seRightGutterVal);
    margin->addWidget(new QLabel(QStringLiteral("spaces")));
    margin->addStretch();
    editorGrid->addLayout(margin, 3, 0);
    editorGrid->addWidget(chkSmartTabs, 4, 0);
    auto *tabs = new QHBoxLayout;
    tabs->addWidget(new QLabel(QStringLiteral("Set Tab width to ")));
    tabs->addWidget(seTabWidth);
    tabs->addWidget(new QLabel(QStringLiteral("spaces")));
    tabs->addStretch();
    editorGrid->addLayout(tabs, 5, 0);
    editorGrid->addWidget(chkShowCodeFolding, 0, 1);
    editorGrid->addWidget(chkHighLightParenthesis, 1, 1);
    editorGrid->addWidget(chkEnableBlockComment, 2, 1);
    editorGrid->addWidget(chkBlockLineByLine, 3, 1);
    editorGrid->addWidget(chkShowParameterHints, 4, 1);
    editorGrid->addWidget(chkUseMetaData, 5, 1);

    auto *application = named(new QGroupBox(QStringLiteral("Application")), "gbApplication");
    auto *appLayout = new QVBoxLayout(application);
    chkOpenLastFiles = check("chkOpenLastFiles", QStringLiteral("Re-open files when application restarts"));
    chkShowFullPath = check("chkShowFullPath", QStringLiteral("Show full Path Name in Application Title"));
    chkShowWelcomePage = check("chkShowWelcomePage", QStringLiteral("Show Welcome Page on Startup"));
    appLayout->addWidget(chkOpenLastFiles);
    appLayout->addWidget(chkShowFullPath);
    appLayout->addWidget(chkShowWelcomePage);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(paths);
    layout->addWidget(editor);
    layout->addWidget(application);
    // The final stretch keeps the groups at the top when the page is taller than its contents.
    layout->addStretch();
    return page;
}

QWidget *OptionsDialog::CreateHighlighterPage()
{
    auto *page = new QWidget;
    // The reset button's tooltip shows what it resets.
    btnResetColours = button("btnResetColours", QStringLiteral("Reset Colours"),
                             QStringLiteral("Resets Keyword Attributes to Default"));
    chkUseQMXColours = check("chkUseQMXColours", QStringLiteral("Use QMX Highlighter Colours"));

    // Row 0 and column 0 are the grid's fixed titles, kept as cells so rows and columns count
    // as the grid's own.
    sgdColors = named(new ColourGrid(ColourGridRows, ColourGridColumns), "sgdColors");
    // Both headers are hidden because the titles live in row 0 and column 0 as ordinary cells.
    sgdColors->horizontalHeader()->hide();
    sgdColors->verticalHeader()->hide();
    // Every row, the title row included, gets the same fixed height.
    sgdColors->verticalHeader()->setDefaultSectionSize(ColourGridRowHeight);
    // Columns are sized to fit with the last one stretched, so a sideways scroll bar is never
    // needed.
    sgdColors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList titles = {QStringLiteral("Item"), QStringLiteral(" Fore Color "),
                                QStringLiteral(" Back Color "), QStringLiteral("   Style   ")};
    // Title cells take the dialog's button colour, so they look like headers.
    const QBrush fixed = palette().brush(QPalette::Button);
    for (int r = 0; r < ColourGridRows; ++r)
        for (int c = 0; c < ColourGridColumns; ++c) {
            // Row 0 takes `titles[c]`, column 0 of the other rows takes its row caption, and every
            // other cell starts empty. `titles` has four entries, so this needs
            // `ColourGridColumns` to be at most 4.
            auto *item = new QTableWidgetItem(r == 0 ? titles[c] : c == 0 ? ColourRowCaption(r) : QString());
            if (r == 0 || c == 0) {
                // With only ItemIsEnabled set, title cells can be neither selected nor edited.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixed);
            }
            sgdColors->setItem(r, c, item);
        }
    // The delegate passes each colour picked for a cell to `SetGridColour` with its row and
    // column. The grid is its parent and owns it.
    sgdColors->setItemDelegate(new ColourGridDelegate(
        [this](int row, int col, TColorRef colour) { SetGridColour(row, col, colour); }, sgdColors));
    // Every row in sight: the dialog has a fixed size.
    sgdColors->setMinimumHeight(ColourGridRows * ColourGridRowHeight + 2 * sgdColors->frameWidth());

    FontSelector = named(new QFontComboBox, "FontSelector");
    // Not editable, so only a font the combo box lists can be chosen.
    FontSelector->setEditable(false);
    cmbFontSize = named(new QComboBox, "cmbFontSize");
    cmbFontSize->setEditable(true);
    // Parented to the combo box, so the validator goes when the box does.
    cmbFontSize->setValidator(new FontSizeValidator(cmbFontSize));
    cbPageColorSelector = named(new ColorBox, "cbPageColorSelector");
    cbActiveLineColorSelector = named(new ColorBox, "cbActiveLineColorSelector");
    cbHighlightColorSelector = named(new ColorBox, "cbHighlightColorSelector");

    // The buttons are kept in `rgKeywordFormattingItems` in caption order (Database Default, Upper
    // Case, Lower Case, None). The layout parents them to the group box, which makes them one
    // exclusive set.
    rgKeywordFormatting = named(new QGroupBox(QStringLiteral("Keyword Formatting")), "rgKeywordFormatting");
    auto *formats = new QHBoxLayout(rgKeywordFormatting);
    for (const QString &caption : {QStringLiteral("Database Default"), QStringLiteral("Upper Case"),
                                   QStringLiteral("Lower Case"), QStringLiteral("None")}) {
        auto *item = new QRadioButton(caption);
        rgKeywordFormattingItems << item;
        formats->addWidget(item);
    }

    // Font and size share row 0 across four columns. The three colour boxes sit in column 1 of
    // rows 1 to 3, under the font box.
    auto *fonts = new QGridLayout;
    fonts->addWidget(new QLabel(QStringLiteral("Font")), 0, 0);
    fonts->addWidget(FontSelector, 0, 1);
    fonts->addWidget(new QLabel(QStringLiteral("Size")), 0, 2);
    fonts->addWidget(cmbFontSize, 0, 3);
    fonts->addWidget(new QLabel(QStringLiteral("Page Colour")), 1, 0);
    fonts->addWidget(cbPageColorSelector, 1, 1);
    fonts->addWidget(new QLabel(QStringLiteral("Active Line Color")), 2, 0);
    fonts->addWidget(cbActiveLineColorSelector, 2, 1);
    fonts->addWidget(new QLabel(QStringLiteral("Highlight Color")), 3, 0);
    fonts->addWidget(cbHighlightColorSelector, 3, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(btnResetColours);
    top->addWidget(chkUseQMXColours);
    top->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    // Stretch factor 1 gives the colour grid any height the page has to spare.
    layout->addWidget(sgdColors, 1);
    layout->addLayout(fonts);
    layout->addWidget(rgKeywordFormatting);
    return page;
}

QWidget *OptionsDialog::CreateHeadersPage()
{
    // The file and routine groups use the same four-column grid: the check list in columns 0 and 1
    // beside the preview in columns 2 and 3.
    auto *page = new QWidget;
    chkAddHeaderAutomatically = check("chkAddHeaderAutomatically", QStringLiteral("Add header automatically"));

    auto *fileGroup = named(new QGroupBox(QStringLiteral("File Header")), "gbFileHeader");
    // One user-checkable item per `FileHeaderItems` entry, in that order.
    clbFileHdr = checkList("clbFileHdr", FileHeaderItems);
    memFileHdr = headerMemo("memFileHdr");
    edAuthor = named(new QLineEdit, "edAuthor");
    edCopyright = named(new QLineEdit, "edCopyright");
    chkUseFileHeaderTemplate = check("chkUseFileHeaderTemplate", QStringLiteral("Use Custom File Header"));
    edFileHeaderTemplate = named(new QLineEdit, "edFileHeaderTemplate");
    btnFileHdrTemplate = button("btnFileHdrTemplate", QStringLiteral("..."),
                                QStringLiteral("Browse File Header template"));
    auto *fileGrid = new QGridLayout(fileGroup);
    fileGrid->addWidget(clbFileHdr, 0, 0, 1, 2);
    fileGrid->addWidget(memFileHdr, 0, 2, 1, 2);
    fileGrid->addWidget(new QLabel(QStringLiteral("Author")), 1, 0);
    fileGrid->addWidget(edAuthor, 1, 1, 1, 3);
    fileGrid->addWidget(new QLabel(QStringLiteral("Copyright")), 2, 0);
    fileGrid->addWidget(edCopyright, 2, 1, 1, 3);
    fileGrid->addWidget(chkUseFileHeaderTemplate, 3, 0, 1, 4);
    // With `editColumns` 2 the template edit fills columns 1 and 2 and its button lands in column
    // 3, the grid's last.
    pathRow(fileGrid, 4, QStringLiteral("File Header Template"), edFileHeaderTemplate, btnFileHdrTemplate, 2);
    fileGrid->setColumnStretch(2, 3);  // the header text is the wide part

    auto *routineGroup = named(new QGroupBox(QStringLiteral("Procedure and Routine Headers")), "gbRoutineHeader");
    clbRoutineHdr = checkList("clbRoutineHdr", RoutineHeaderItems);
    memFuncHdr = headerMemo("memFuncHdr");
    chkUseRoutineTemplate = check("chkUseRoutineTemplate", QStringLiteral("Use Custom Routine Header"));
    edRoutineHeaderTemplate = named(new QLineEdit, "edRoutineHeaderTemplate");
    btnRoutineHdrTemplate = button("btnRoutineHdrTemplate", QStringLiteral("..."));
    auto *routineGrid = new QGridLayout(routineGroup);
    routineGrid->addWidget(clbRoutineHdr, 0, 0, 1, 2);
    routineGrid->addWidget(memFuncHdr, 0, 2, 1, 2);
    routineGrid->addWidget(chkUseRoutineTemplate, 1, 0, 1, 4);
    // Same placement as the file template row: the edit in columns 1 and 2, the button in column
    // 3.
    pathRow(routineGrid, 2, QStringLiteral("Routine Header Template"), edRoutineHeaderTemplate,
            btnRoutineHdrTemplate, 2);
    routineGrid->setColumnStretch(2, 3);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(chkAddHeaderAutomatically);
    layout->addWidget(fileGroup);
    layout->addWidget(routineGroup);
    return page;
}

QWidget *OptionsDialog::CreateProgrammersPage()
{
    auto *page = new QWidget;
    // The available list sits on the left, the pre-configured list on the right. "<" and ">"
    // between them point the way an entry moves.
    lbAvailableProgrammers = named(new QListWidget, "lbAvailableProgrammers");
    lbProgrammers = named(new QListWidget, "lbProgrammers");
    btnAddPreconfig = button("btnAddPreconfig", QStringLiteral("<"), QStringLiteral("Add from Preconfigured Programmers"));
    btnRemoveProgrammer =
        button("btnRemoveProgrammer", QStringLiteral(">"), QStringLiteral("Remove from Available Programmers"));
    btnNewProg = button("btnNewProg", QStringLiteral("Add Custom"), QStringLiteral("Add a Customer Programmer"));
    btnUpdateProg = button("btnUpdateProg", QStringLiteral("Update"), QStringLiteral("Update a Custom Programmer"));
    edProgName = named(new QLineEdit, "edProgName");
    edProgFile = named(new QLineEdit, "edProgFile");
    btnBrowse = button("btnBrowse", QStringLiteral("..."));
    edProgParams = named(new QLineEdit, "edProgParams");
    imgIcon = named(new QLabel, "imgIcon");
    // Fixed at 32 by 32 to match the size of the icon pixmap shown in it.
    imgIcon->setFixedSize(32, 32);
    HTMLStaticText1 = named(new QLabel, "HTMLStaticText1");
    HTMLStaticText1->setWordWrap(true);
    // Rich text, so the markup below shows as bold and coloured. Word wrap makes the label's
    // height depend on the width, which is why `KeepOneSize` asks for height at a width.
    HTMLStaticText1->setTextFormat(Qt::RichText);
    HTMLStaticText1->setText(QStringLiteral(
        "<font color=\"navy\">To add a custom programmer click <b>Add Custom</b>, enter a display name, browse "
        "(<b>...</b>) to the programmer's executable file and complete the parameter string, referring to the "
        "programmer's data sheet. The parameter string can contain any printable character. "
        "<b>$hex-filename$</b> or <b>$long-hex-filename$</b> stands for the file name of the HEX file to be "
        "programmed (inverted commas must surround file names) and <b>$target-device$</b> for the target device. "
        "Finally click <b>Update</b> to add the programmer to the list of <b>Available Programmers</b>. "
        "A click on a programmer in the <b>Available Programmers</b> list activates it.</font>"));

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Available Programmers")), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Pre Configured Programmers")), 0, 2);
    lists->addWidget(lbAvailableProgrammers, 1, 0);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(btnAddPreconfig);
    arrows->addWidget(btnRemoveProgrammer);
    arrows->addStretch();
    // Stretches above and below centre the two arrow buttons between the lists.
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(lbProgrammers, 1, 2);

    auto *details = named(new QGroupBox(QStringLiteral("Details")), "gbDetails");
    auto *detailGrid = new QGridLayout(details);
    detailGrid->addWidget(new QLabel(QStringLiteral("Name")), 0, 0);
    detailGrid->addWidget(edProgName, 0, 1);
    detailGrid->addWidget(imgIcon, 0, 2);
    pathRow(detailGrid, 1, QStringLiteral("Executable file"), edProgFile, btnBrowse);
    detailGrid->addWidget(new QLabel(QStringLiteral("Parameters")), 2, 0);
    // Parameters span columns 1 and 2, running under both the name and the icon.
    detailGrid->addWidget(edProgParams, 2, 1, 1, 2);
    auto *detailButtons = new QHBoxLayout;
    detailButtons->addStretch();
    detailButtons->addWidget(btnNewProg);
    detailButtons->addWidget(btnUpdateProg);
    // The button row spans all three columns. Its stretch pushes Add Custom and Update to the
    // right.
    detailGrid->addLayout(detailButtons, 3, 0, 1, 3);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(lists);
    layout->addWidget(details);
    layout->addWidget(HTMLStaticText1);
    return page;
}

QWidget *OptionsDialog::CreateFuseConfigPage()
{
    auto *page = new QWidget;

    // The general group is a five-column grid: a caption in column 0 and the options in columns 1
    // to 4.
    auto *general = named(new QGroupBox(QStringLiteral("General Configurator Settings")), "gbFCGeneral");
    chkIncludeTabs = check("chkIncludeTabs", QStringLiteral("Prefix Lines with a Tab"));
    chkShowPopup = check("chkShowPopup", QStringLiteral("Show tips Popup"));
    spedHintDly = named(new QSpinBox, "spedHintDly");
    // The hint delay spin box allows 0 to 30 seconds.
    spedHintDly->setRange(0, 30);
    lblDelay = named(new QLabel(QStringLiteral("Delay")), "lblDelay");
    lblSeconds = named(new QLabel(QStringLiteral("Seconds")), "lblSeconds");
    chkHighlightPrev = check("chkHighlightPrev", QStringLiteral("HighLight Previous fuse value"));
    rbDefToCompiler = radio("rbDefToCompiler", QStringLiteral("Compiler Defaults"));
    rbDefToMicrochip = radio("rbDefToMicrochip", QStringLiteral("Microchip Defaults"));
    auto *generalGrid = new QGridLayout(general);
    generalGrid->addWidget(new QLabel(QStringLiteral("Code Indent style")), 0, 0);
    generalGrid->addWidget(chkIncludeTabs, 0, 1, 1, 3);
    generalGrid->addWidget(new QLabel(QStringLiteral("Hints and Tips Popup")), 1, 0);
    generalGrid->addWidget(chkShowPopup, 1, 1);
    generalGrid->addWidget(lblDelay, 1, 2);
    generalGrid->addWidget(spedHintDly, 1, 3);
    generalGrid->addWidget(lblSeconds, 1, 4);
    generalGrid->addWidget(chkHighlightPrev, 2, 1, 1, 3);
    generalGrid->addWidget(new QLabel(QStringLiteral("Default fuse Options (P24 only)")), 3, 0);
    auto *defaults = new QWidget;  // its own parent, so the two groups of radio buttons stay apart
    auto *defaultsLayout = new QHBoxLayout(defaults);
    // Zero margins keep the two radio buttons in line with the grid's other cells.
    defaultsLayout->setContentsMargins(0, 0, 0, 0);
    defaultsLayout->addWidget(rbDefToCompiler);
    defaultsLayout->addWidget(rbDefToMicrochip);
    generalGrid->addWidget(defaults, 3, 1, 1, 4);

    auto *syntax = named(new QGroupBox(QStringLiteral("Code Generator Syntax")), "gbFCSyntax");
    chkASMEnabled = check("chkASMEnabled", QStringLiteral("Generate MPASM Assembler code"));
    // Gathering the syntax text and both format buttons in one widget gives them one parent, so
    // `rbFormat1` and `rbFormat2` are exclusive only with each other. The panel can also be
    // enabled or disabled as one, which the navy notes' gray disabled style follows.
    pnlFCCodeGenSyntax = named(new QWidget, "pnlFCCodeGenSyntax");
    lblCGSyntax0 = named(new QLabel(QStringLiteral("The Series 18 devices support 2 assembler formats")),
                         "lblCGSyntax0");
    rbFormat1 = radio("rbFormat1", QStringLiteral("Format 1 (default) \"Config FuseName = Value\" format."));
    lblCGSyntax1 = navyNote("lblCGSyntax1", QStringLiteral("MPASM preferred format, will work with all 18 Series devices"));
    rbFormat2 = radio("rbFormat2", QStringLiteral("Format 2 \"__Config RegAddress, Value\" format"));
    lblCGSyntax2 = navyNote("lblCGSyntax2", QStringLiteral("Alternative format, will save space in your source text.  "
                                                           "Not compatible with 18FXXJ devices"));
    auto *panel = new QVBoxLayout(pnlFCCodeGenSyntax);
    // Each pointer is cast to `QWidget *` so the braced list has a single element type for the
    // range-for.
    for (QWidget *w : {static_cast<QWidget *>(lblCGSyntax0), static_cast<QWidget *>(rbFormat1),
                       static_cast<QWidget *>(lblCGSyntax1), static_cast<QWidget *>(rbFormat2),
                       static_cast<QWidget *>(lblCGSyntax2)})
        panel->addWidget(w);
    auto *syntaxLayout = new QVBoxLayout(syntax);
    syntaxLayout->addWidget(chkASMEnabled);
    syntaxLayout->addWidget(pnlFCCodeGenSyntax);

    // The three destination buttons share the group box as parent, so exactly one place can be
    // checked at a time.
    auto *output = named(new QGroupBox(QStringLiteral("Output Destination")), "gbFCOutput");
    rbCurrentPage = radio("rbCurrentPage", QStringLiteral("Paste Configuration code at Current cursor position of the open page"));
    rbNewPage = radio("rbNewPage", QStringLiteral("Copy Configuration to a new page"));
    rbClipboard = radio("rbClipboard", QStringLiteral("Copy the Configuration Code to the Clipboard"));
    auto *outputLayout = new QVBoxLayout(output);
    // The note is not kept in a member; its object name is the only handle to it.
    outputLayout->addWidget(navyNote("lblFCOutputNote", QStringLiteral("Choose where the configuration code will be "
                                                                        "placed when  OK is pressed")));
    outputLayout->addWidget(rbCurrentPage);
    outputLayout->addWidget(rbNewPage);
    outputLayout->addWidget(rbClipboard);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(general);
    layout->addWidget(syntax);
    layout->addWidget(output);
    // The stretch keeps the three groups at the top of a tall page.
    layout->addStretch();
    return page;
}
