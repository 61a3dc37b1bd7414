#pragma once
// The page area: one page shown over the others. Whatever the number of pages, a switch costs the
// same: only the page shown draws (around a switch Qt turns the drawing of the whole area off and
// on again, passing over a page whose own drawing is off), and the area is sized by the page
// shown alone (Qt's stack would ask every page for its size at each switch), and a page is found
// by its remembered place (Qt's stack would search every page).
#include "mainwindow/RememberedPlaces.h"

#include <QPointer>
#include <QStackedLayout>

class PageStack : public QStackedLayout {
    Q_OBJECT
public:
    explicit PageStack(QWidget *parent);

    // Adds the page behind the one shown (the first page added is shown).
    void AddPage(QWidget *page);
    // Takes the page out, found by its place (Qt's removeWidget looks at every page).
    void RemovePage(QWidget *page);
    // While many pages come and go, the area is laid out once at the end: Qt lays it out,
    // passing over every page, whenever a page is added, shown or hidden.
    void DeferLayout(bool defer);
    void invalidate() override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int indexOf(const QWidget *page) const override;
    QLayoutItem *takeAt(int index) override;

private:
    void DrawOnlyTheShownPage();

    QPointer<QWidget> fDrawn;  // the page that draws
    bool fLayoutDeferred = false;
    RememberedPlaces<const QWidget *> fPlaces;
};
