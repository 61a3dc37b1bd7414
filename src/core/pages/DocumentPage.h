#pragma once
// A page showing a document or picture read-only: pictures with Qt's image readers, documents
// and metafiles as PDF converted by LibreOffice, which works beside the program while the page
// says so. When a file cannot be shown the page says why.
#include "CoreTypes.h"

#include <QWidget>

class QLabel;
class QPdfDocument;
class QScrollArea;
class QStackedWidget;
class DocumentConversion;
class PdfViewer;

enum class TDocumentKind { Picture, Converted, Unknown };

class DocumentPage : public QWidget {
    Q_OBJECT
public:
    explicit DocumentPage(QWidget *parent = nullptr);

    // Whether files with this extension are shown in a document page.
    static bool DocSupported(const QString &Extension);
    // How a file is shown: by its extension, else by its content.
    static TDocumentKind DocumentKind(const QString &FileName);

    // Shows the file when it exists; false when it does not (the page is left as it was). A
    // document to convert shows once LibreOffice has done; the call does not wait for it.
    bool LoadFromFile(const QString &Name);
    // What the page says instead of the file; empty while it shows it or converts it.
    QString Problem() const;

    QString FileName;

    QStackedWidget *gtDocumentViewer1 = nullptr;
    QScrollArea *PictureArea = nullptr;
    QLabel *Picture = nullptr;
    PdfViewer *DocumentView = nullptr;
    QLabel *lblProblem = nullptr;
    QWidget *pnlConverting = nullptr;  // shown while LibreOffice converts
    QLabel *lblConverting = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void ShowPicture(const QString &Name);
    void ShowConverted(const QString &Name);
    void ShowPdf(const QString &Pdf);
    void ShowProblem(const QString &Text);
    // Shows one of the page's views, which takes the keys the page is given.
    void ShowView(QWidget *View);

    QPdfDocument *fDocument = nullptr;
    DocumentConversion *fConversion = nullptr;
};
