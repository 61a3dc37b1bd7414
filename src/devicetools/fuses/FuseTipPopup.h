#pragma once
// The fuse configurator's tip window: a borderless, stay-on-top note on light yellow with one tip
// and a "Do not show next time" check box. A click on the window or its text closes it.
#include "Prompter.h"

#include <QWidget>

class QCheckBox;
class QLabel;

class FuseTipPopup : public QWidget {
    Q_OBJECT
public:
    explicit FuseTipPopup(QWidget *parent = nullptr);

    QLabel *HTMLabel1 = nullptr;
    QCheckBox *chkNoShow = nullptr;

    // mbYes once the check box was checked, mbNo once unchecked; mbNone before either.
    MsgButton ModalResult() const { return fModalResult; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MsgButton fModalResult = mbNone;
};
