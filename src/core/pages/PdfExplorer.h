#pragma once
// The PDF explorer of the left pane: the outline and the text search of the PDF page that is
// bound to it. One explorer serves every PDF page; each page binds it when it loads a file or
// becomes the visible page.
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPdfBookmarkModel;
#include <QPdfDocument>
#include <QPdfView>
class QProgressBar;
class QSplitter;
class QTreeView;
class PdfTextSearch;

class PdfExplorer : public QWidget {
    Q_OBJECT
public:
    explicit PdfExplorer(QWidget *parent = nullptr);

    // Outline and search work on this document and jump in this view.
    void Bind(QPdfDocument *document, QPdfView *viewer);
    // Forgets the document when it is the bound one (its page is going).
    void Unbind(QPdfDocument *document);
    QPdfDocument *Document() const { return fDocument; }
    QPdfView *Viewer() const { return fViewer; }
    void ShowPanels();
    // Starts a search of the whole bound document; the results fill the list as they are
    // found, and a bar shows how far the search has come.
    void Search(const QString &Text);

    // The outline takes two thirds of the height (rounded up), the search the rest.
    static int OutlineHeight(int ClientHeight) { return ClientHeight - ClientHeight / 3; }

    QLabel *pnlHeader = nullptr;
    QSplitter *Splitter1 = nullptr;
    QTreeView *gtPDFOutlineViewer1 = nullptr;
    QWidget *gtPDFSearchPanel1 = nullptr;
    QLineEdit *edSearch = nullptr;
    QListView *lvSearchResults = nullptr;
    QProgressBar *pbSearch = nullptr;  // shown while a search is under way
    QPdfBookmarkModel *Bookmarks = nullptr;
    PdfTextSearch *SearchResults = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormResize();
    void OutlineActivated(const QModelIndex &index);
    void ResultActivated(const QModelIndex &index);
    void StepResult(int delta);

    QPointer<QPdfDocument> fDocument;
    QPointer<QPdfView> fViewer;
};

// The one PDF explorer of the run.
extern QPointer<PdfExplorer> fmPDFExplorer;
