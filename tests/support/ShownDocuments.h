#pragma once
// What document pages show once their conversions have ended: the tests of several pages opened
// together wait for all of them, then read each page's first text or the problem it tells.
#include "pages/DocumentPage.h"
#include "pages/PdfViewer.h"

#include <QList>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QStackedWidget>
#include <QString>
#include <QtTest>

namespace ShownDocuments {

// Waits until every page shows its document or says why not; a real conversion can take long on
// a loaded machine.
inline bool settled(const QList<DocumentPage *> &pages)
{
    return QTest::qWaitFor(
        [&pages] {
            for (DocumentPage *page : pages)
                if (page->gtDocumentViewer1->currentWidget() == page->pnlConverting)
                    return false;
            return true;
        },
        120000);
}

// The text of the page's first document page, or what the page says in its place.
inline QString text(DocumentPage &page)
{
    QPdfDocument *pdf = page.DocumentView->document();
    return page.gtDocumentViewer1->currentWidget() == page.DocumentView && pdf && pdf->pageCount() > 0
               ? pdf->getAllText(0).text()
               : "not shown: " + page.Problem();
}

}  // namespace ShownDocuments
