#pragma once
// The text search of the PDF explorer. The whole document is searched at once, a few pages each
// turn of the event loop so the program stays live; the hits fill the list as they are found,
// and the search reports how many pages it has read. Each hit's line shows its page and the hit
// itself with a little of the text around it.
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QRegularExpression>
#include <QTimer>

class QPdfDocument;

struct PdfHit {
    int page = 0;    // from 0
    int start = 0;   // index of the hit in the page's text
    int length = 0;
    QString line;    // what the list shows
};

class PdfTextSearch : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { PageRole = Qt::UserRole + 1, AreaRole };  // AreaRole: where the hit stands, in points
    static constexpr int PagesPerTurn = 5;
    // Characters of context shown before and after a hit, at most: few before, so the hit stays
    // in sight in a narrow pane.
    static constexpr int ContextBefore = 12;
    static constexpr int ContextAfter = 40;

    explicit PdfTextSearch(QObject *parent = nullptr);

    // The document the next Search reads.
    void SetDocument(QPdfDocument *document);
    // Starts searching for the text, ignoring letter case; any run of blanks or line ends in it
    // matches any such run in the document. An empty text finds nothing.
    void Search(const QString &text);
    QString SearchText() const { return fText; }
    bool Searching() const { return fTurn.isActive(); }
    int PagesSearched() const { return fNextPage; }

    const PdfHit &Hit(int row) const { return fHits.at(row); }
    // Where each hit of the page stands on it, in points.
    QList<QRectF> HitRects(int page) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // "Page 4: …text before the hit and some after…" for a hit in that page's text: line ends
    // become blanks, and the context is cut at word boundaries, "…" marking a cut.
    static QString HitLine(int page, const QString &pageText, int start, int length);

signals:
    void Progress(int pagesSearched, int pageCount);
    void Finished();

private:
    void SearchSomePages();
    void Stop();

    QPointer<QPdfDocument> fDocument;
    QString fText;
    QRegularExpression fPattern;
    int fNextPage = 0;
    QList<PdfHit> fHits;
    QHash<int, QList<int>> fRowsOnPage;
    mutable QHash<int, QList<QRectF>> fRects;  // found when a page is first drawn
    QTimer fTurn;
};
