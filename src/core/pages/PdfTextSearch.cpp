/*
 * Searches a PDF document a few pages at a time on a zero-interval timer. Search resets the list,
 * builds a case-insensitive pattern from the words and starts fTurn. Each timeout runs
 * SearchSomePages, which reads up to PagesPerTurn pages, appends their hits as rows, reports
 * progress and stops after the last page. fRowsOnPage maps a page to its hit rows, so HitRects can
 * turn them into rectangles, which stay cached in fRects until the next Search.
 */
#include "pages/PdfTextSearch.h"

#include <QPdfDocument>
#include <QPdfSelection>

#include <algorithm>

namespace {

// Line ends, the return symbol some documents use for them, and other controls read as blanks.
QString asOneLine(QString text)
{
    for (QChar &c : text)
        if (c == QChar(0x23CE) || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph || c.category() == QChar::Other_Control)
            c = ' ';
    return text;
}

}  // namespace

PdfTextSearch::PdfTextSearch(QObject *parent) : QAbstractListModel(parent)
{
    // Interval 0 makes the timeout fire whenever the event loop is free, so each turn runs between
    // other events.
    fTurn.setInterval(0);
    connect(&fTurn, &QTimer::timeout, this, &PdfTextSearch::SearchSomePages);
}

void PdfTextSearch::SetDocument(QPdfDocument *document)
{
    fDocument = document;
}

void PdfTextSearch::Search(const QString &text)
{
    // The reset also drops the cached rectangles, and the viewer repaints on modelReset, so the
    // old shading goes at once.
    beginResetModel();
    fText = text;
    fHits.clear();
    fRowsOnPage.clear();
    fRects.clear();
    fNextPage = 0;
    endResetModel();
    // Stopping the timer here means an empty text leaves it stopped; a valid text restarts it from
    // page 0 below.
    fTurn.stop();
    // For example "  a.b   cd " gives the words "a.b" and "cd". Once escaped, the pattern is
    // "a\.b\s+cd", so the dot only matches a dot.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // With no words, no document or no pages, Finished is sent without any Progress and the list
    // stays empty.
    if (words.isEmpty() || !fDocument || fDocument->pageCount() == 0) {
        fPattern = QRegularExpression();
        emit Finished();
        return;
    }
    QStringList escaped;
    for (const QString &word : words)
        escaped << QRegularExpression::escape(word);
    fPattern = QRegularExpression(escaped.join(QStringLiteral("\\s+")), QRegularExpression::CaseInsensitiveOption);
    emit Progress(0, fDocument->pageCount());
    fTurn.start();
}

void PdfTextSearch::SearchSomePages()
{
    if (!fDocument) {
        Stop();
        return;
    }
    const int pages = fDocument->pageCount();
    QList<PdfHit> found;
    // Both counters advance together. With 12 pages the turns read pages 0–4, then 5–9, then
    // 10–11, and the third turn stops the search.
    for (int turn = 0; turn < PagesPerTurn && fNextPage < pages; ++turn, ++fNextPage) {
        const QString text = fDocument->getAllText(fNextPage).text();
        for (auto it = fPattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const int start = int(match.capturedStart());
            const int length = int(match.capturedLength());
            found << PdfHit{fNextPage, start, length, HitLine(fNextPage, text, start, length)};
        }
    }
    // The hits are collected first so that one insert covers the whole batch at the end. With 7
    // rows already present and 3 found, rows 7 to 9 are inserted.
    if (!found.isEmpty()) {
        const int first = int(fHits.size());
        beginInsertRows(QModelIndex(), first, first + int(found.size()) - 1);
        for (const PdfHit &hit : found) {
            // Each row number is taken before the append, so it equals the new hit's row. A page's
            // hits all arrive in one turn, which means a cached page never gains rows later.
            fRowsOnPage[hit.page] << int(fHits.size());
            fHits << hit;
        }
        endInsertRows();
    }
    // Progress is sent every turn, even when a turn finds nothing.
    emit Progress(fNextPage, pages);
    if (fNextPage >= pages)
        Stop();
}

void PdfTextSearch::Stop()
{
    fTurn.stop();
    emit Finished();
}

QList<QRectF> PdfTextSearch::HitRects(int page) const
{
    // A page without hits, or one the search has not reached yet, returns nothing and is not
    // cached.
    if (!fDocument || !fRowsOnPage.contains(page))
        return {};
    auto it = fRects.find(page);
    if (it == fRects.end()) {
        QList<QRectF> rects;
        for (int row : fRowsOnPage.value(page)) {
            const PdfHit &hit = fHits.at(row);
            // A hit can span lines, so it can give several polygons; each one is added as its
            // bounding rectangle.
            for (const QPolygonF &bound : fDocument->getSelectionAtIndex(page, hit.start, hit.length).bounds())
                rects << bound.boundingRect();
        }
        it = fRects.insert(page, rects);
    }
    return *it;
}

int PdfTextSearch::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(fHits.size());
}

QVariant PdfTextSearch::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= fHits.size())
        return {};
    const PdfHit &hit = fHits.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return hit.line;
    case PageRole:
        return hit.page;
    case AreaRole:
        if (!fDocument)
            return QRectF();
        // This is computed on every call and is not cached.
        return fDocument->getSelectionAtIndex(hit.page, hit.start, hit.length).boundingRectangle();
    default:
        return {};
    }
}

QString PdfTextSearch::HitLine(int page, const QString &pageText, int start, int length)
{
    const QString text = asOneLine(pageText);  // character for character, so the indexes hold
    // Before: at most ContextBefore characters, from the start of a word.
    int from = std::max(0, start - ContextBefore);
    if (from > 0 && !text.at(from - 1).isSpace()) {
        while (from < start && !text.at(from).isSpace())
            ++from;
        from = std::min(from + 1, start);
    }
    // After: at most ContextAfter characters, to the end of a word.
    const int end = start + length;
    // If the cut falls inside a word, to moves back to that word's start, as long as a blank
    // follows the hit. With end 50, to 90 and a word starting at 86, to becomes 86.
    int to = std::min(int(text.size()), end + ContextAfter);
    if (to < text.size() && !text.at(to).isSpace()) {
        int blank = to;
        while (blank > end && !text.at(blank - 1).isSpace())
            --blank;
        if (blank > end)
            to = blank;
    }
    // Pages count from 1 here.
    QString line = QStringLiteral("Page %1: ").arg(page + 1);
    if (from > 0)
        line += QChar(0x2026);
    // Blanks are kept as one where they stand, around the hit too.
    line += text.mid(from, to - from).simplified();
    if (to < text.size())
        line += QChar(0x2026);
    return line;
}
