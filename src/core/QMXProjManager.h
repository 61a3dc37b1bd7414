#pragma once
// The project manager of the right pane.
#include "QMXIDETypes.h"

#include <QWidget>

class TfmProjManager : public QWidget {
    Q_OBJECT
public:
    explicit TfmProjManager(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmProjManager"); }

    void OpenProject(const QString &FileName)
    {
        fProjectFilename = FileName;
        fOpen = true;
    }
    void actCloseProjectExecute()
    {
        fOpen = false;
        fProjectFilename.clear();
    }
    void actNewProjectExecute() {}
    void actOpenProjectExecute() {}

    bool fOpen = false;
    QString fProjectFilename;

signals:
    void On_NewPage(const QString &FileName, tFileCategory Category);
};
