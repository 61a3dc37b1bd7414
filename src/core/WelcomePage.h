#pragma once
// The welcome page: one form for the whole run, shown in the page area under the tab "Welcome".
#include <QWidget>

class TfmWelcome : public QWidget {
    Q_OBJECT
public:
    explicit TfmWelcome(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmWelcome"); }

    QString FileName;

signals:
    void On_OpenPage(const QString &FileName, bool AsReadOnly);
    void On_OpenProj();
    void On_NewProj();
};
