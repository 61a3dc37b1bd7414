#pragma once
// The ASCII table: character codes with their decimal, hexadecimal and binary forms, and a
// button that inserts symbol constants for the control characters into the active page.
#include <QWidget>

class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
class ToolPageSource;

class AsciiTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int RowHeight = 23;

    explicit AsciiTable(QWidget *parent = nullptr);

    // Called once after creation by the main window.
    void SetPageSource(ToolPageSource *pages) { fPages = pages; }

    // The rows of codes 0 to 126 (all) or 0 to 31 (the non-printing ones).
    void refresh(bool ShowAll);
    void rbAllCharsClick() { refresh(true); }
    void rbNonPrintOnlyClick() { refresh(false); }
    void btnAddConstantsClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ToolPageSource *fPages = nullptr;
    bool fPlaced = false;  // shown before: it keeps the place the user gave it
    QWidget *pnlHeader;
    QPushButton *btnAddConstants;
    QRadioButton *rbNonPrintOnly, *rbAllChars;
    QTableWidget *stgAscii;
};
