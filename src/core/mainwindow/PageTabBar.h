#pragma once
// The page tabs. Qt lays out every tab again whenever one is added, measuring each, so the
// thousandth tab would cost a thousand measurements: this bar measures a tab once, and again
// only when what its size depends on changes (caption, icon, selection, place in the row, the
// bar's font, style and icon size).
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

private:
    using SizeKey = std::pair<QString, quint64>;  // the caption, and the rest packed
    SizeKey KeyOf(int index, bool minimum) const;
    QSize Remembered(const SizeKey &key, const std::function<QSize()> &measure) const;

    mutable QHash<SizeKey, QSize> fSizes;
};
