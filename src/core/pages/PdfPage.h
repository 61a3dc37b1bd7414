#pragma once
// A page showing one PDF file, read-only, with the PDF explorer bound to it while it is the
// visible page. A PDF file dropped on the page replaces what it shows.
#include "CoreTypes.h"

#include <QWidget>

class QLabel;
class QPdfDocument;
class QStackedWidget;
class PdfViewer;

class PdfPage : public QWidget {
    Q_OBJECT
public:
    explicit PdfPage(QWidget *parent = nullptr);
    ~PdfPage() override;

    // Shows the file. A file that does not exist leaves the page as it is. One that cannot be
    // read is explained in the page while it shows nothing else; otherwise it is reported and
    // the page keeps what it showed. False when nothing was loaded.
    bool LoadFromFile(const QString &Name);
    // What the page says instead of a document; empty while it shows one.
    QString Problem() const;

    QString FileName;

    QPdfDocument *gtPDFDocument1 = nullptr;
    PdfViewer *gtPDFViewer1 = nullptr;
    QStackedWidget *pnlView = nullptr;
    QLabel *lblProblem = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void BindExplorer();
};
