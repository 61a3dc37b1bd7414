#pragma once
// The History tab of the bottom pane, a form without behaviour.
#include <QWidget>

class HistoryPane : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPane(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmHistory"); }
};
