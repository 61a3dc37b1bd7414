#pragma once
// The project manager of the right pane.
#include "QMXIDETypes.h"

#include <QStringList>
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

    // True when the file is listed, written exactly alike, in the open project's Sources or
    // Libraries; never without an open project.
    bool InProject(const QString &FileName) const
    {
        return fOpen && (fSources.contains(FileName) || fLibraries.contains(FileName));
    }
    QString ProjectDevice() const { return fOpen ? fDevice : QString(); }
    void actOpenProjectExecute() {}

    bool fOpen = false;
    QString fProjectFilename;
    QStringList fSources;
    QStringList fLibraries;
    QString fDevice;  // the project's "Device" value

signals:
    void On_NewPage(const QString &FileName, tFileCategory Category);
};
