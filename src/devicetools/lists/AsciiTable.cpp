/*
 * Builds a tool window with a button and two radio buttons above a read-only five-column grid, and
 * fills the grid from AsciiCodes. The constructor writes the name and description cells of the 32
 * control rows once. refresh then sets the row count for the chosen range and rewrites the number
 * columns, and the character column for codes from 32 up. The radio buttons call refresh. The
 * button pastes the symbol constants into a writable page found through the page source set after
 * construction.
 */
#include "lists/AsciiTable.h"

#include "lists/AsciiCodes.h"
#include "ToolPage.h"
#include "WindowPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int Columns = 5;
// Pixel widths of the CHAR, DEC, HEX, BIN and Description columns; the constructor adds them up to
// size the window.
constexpr int ColumnWidths[Columns] = {64, 64, 64, 100, 200};

void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // ItemIsEditable is left out, so cells can be selected but never edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The number columns read best centred; the description stays left-aligned, level with them.
    item->setTextAlignment(column < 4 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    grid->setItem(row, column, item);
}
}  // namespace

AsciiTable::AsciiTable(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("fmAsciiTable");
    setWindowTitle("ASCII Table");

    pnlHeader = new QWidget;
    pnlHeader->setObjectName("pnlHeader");
    btnAddConstants = new QPushButton("Add Constants");
    btnAddConstants->setObjectName("btnAddConstants");
    btnAddConstants->setToolTip("Paste constants to Current Page");
    rbNonPrintOnly = new QRadioButton("Non-Printing only");
    rbNonPrintOnly->setObjectName("rbNonPrintOnly");
    rbAllChars = new QRadioButton("All Characters");
    rbAllChars->setObjectName("rbAllChars");
    auto *header = new QHBoxLayout(pnlHeader);
    header->addWidget(btnAddConstants);
    header->addStretch();
    header->addWidget(rbNonPrintOnly);
    header->addWidget(rbAllChars);

    // The grid starts with no rows; the constructor and refresh set the count.
    stgAscii = new QTableWidget(0, Columns);
    stgAscii->setObjectName("stgAscii");
    stgAscii->verticalHeader()->hide();
    stgAscii->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stgAscii->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stgAscii->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgAscii->setHorizontalHeaderLabels({"CHAR", "DEC", "HEX", "BIN", "Description"});
    stgAscii->horizontalHeader()->setFixedHeight(RowHeight);
    stgAscii->verticalHeader()->setDefaultSectionSize(RowHeight);
    for (int c = 0; c < Columns; ++c)
        stgAscii->setColumnWidth(c, ColumnWidths[c]);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlHeader);
    layout->addWidget(stgAscii);

    // The names and descriptions of the control characters are written once; the rows above
    // them come and go with the choice of characters.
    stgAscii->setRowCount(AsciiCodes::ControlCount);
    for (int code = 0; code < AsciiCodes::ControlCount; ++code) {
        setCell(stgAscii, code, 0, AsciiCodes::ControlName(code));
        setCell(stgAscii, code, 4, AsciiCodes::ControlDescription(code));
    }
    rbAllChars->setChecked(true);
    // This call matches the checked "All Characters" button, so the grid opens with codes 0 to
    // 126. A later refresh(false) cuts it to 32 rows, and the control rows keep their names and
    // descriptions because refresh never rewrites them.
    refresh(true);
    int width = 0;
    for (int w : ColumnWidths)
        width += w;
    // The width is 64+64+64+100+200 = 492, plus the scroll bar and 4. The height is 34 × 23 + 100
    // = 882.
    resize(width + stgAscii->verticalScrollBar()->sizeHint().width() + 4, 34 * RowHeight + 100);

    connect(rbAllChars, &QRadioButton::clicked, this, &AsciiTable::rbAllCharsClick);
    connect(rbNonPrintOnly, &QRadioButton::clicked, this, &AsciiTable::rbNonPrintOnlyClick);
    connect(btnAddConstants, &QPushButton::clicked, this, &AsciiTable::btnAddConstantsClick);
}

void AsciiTable::showEvent(QShowEvent *event)
{
    // 882 pixels are taller than many screens leave room for: the table is fitted into the
    // screen's available area before it appears, and its rows scroll. It first opens over the
    // window it is opened from; later where the user left it.
    if (!event->spontaneous()) {
        if (fPlaced)
            fitIntoAvailableScreen(this);
        else
            centreOn(this, activeOrMainWindow());
        // This is set only on shows the program asks for; spontaneous ones, from the window
        // system, leave the placement alone.
        fPlaced = true;
    }
    QWidget::showEvent(event);
}

void AsciiTable::refresh(bool ShowAll)
{
    const int codes = ShowAll ? AsciiCodes::LastShown + 1 : AsciiCodes::ControlCount;
    stgAscii->setRowCount(codes);
    for (int code = 0; code < codes; ++code) {
        const QStringList row = AsciiCodes::Row(code);
        // Rows from 32 up get their character here; their description cell stays empty.
        if (code >= AsciiCodes::ControlCount)
            setCell(stgAscii, code, 0, row[0]);
        for (int c = 1; c <= 3; ++c)
            setCell(stgAscii, code, c, row[c]);
    }
}

void AsciiTable::btnAddConstantsClick()
{
    // Without a writable page nothing is inserted. The empty string appended adds a blank line
    // after the constants.
    if (ToolPage *page = ToolPages::writablePage(fPages, this))
        page->InsertLinesAboveCursorLine(AsciiCodes::SymbolConstants() + QStringList{QString()});
}
