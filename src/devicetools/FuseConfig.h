#pragma once
// The fuse configurator: one form, placed into the "Fuses" view of the selected BASIC page.
#include <QPointer>
#include <QWidget>

class TfmFuseConfig : public QWidget {
    Q_OBJECT
public:
    explicit TfmFuseConfig(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmFuseConfig"); }

    // The target editor page; a guarded pointer, so a freed page never stays the target.
    QPointer<QWidget> ActivePage;
};
