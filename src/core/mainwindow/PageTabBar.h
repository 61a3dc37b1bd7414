#pragma once
// The page tabs. Qt lays out every tab again whenever one is added, measuring each, so the
// thousandth tab would cost a thousand measurements: this bar measures a tab once, and again
// only when what its size depends on changes (caption, icon, selection, place in the row, the
// bar's font, style and icon size). Hidden, it measures nothing: Qt lays out the tabs of a
// hidden bar too, at each tab added or removed, and the bar is laid out again, measured, when shown.
#include <QHash>
#include <QTabBar>

#include <functional>
#include <utility>

class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    using SizeKey = std::pair<QString, quint64>;  // the caption, and the rest packed
    bool Unseen() const;  // hidden: nothing to measure
    SizeKey KeyOf(int index, bool minimum) const;
    QSize Remembered(const SizeKey &key, const std::function<QSize()> &measure) const;

    mutable QHash<SizeKey, QSize> fSizes;
    mutable bool fUnmeasured = false;  // laid out while hidden
};
