#pragma once
// The welcome page: the start page in the page area, offering the project commands, the
// recent files, the compiler manuals, help and support links, and the sample programs. It
// opens nothing itself: it raises events the main window handles.
#include "pages/WelcomeLists.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class WelcomePage : public QWidget {
    Q_OBJECT
public:
    // The device maker's web site, the one web address the page links to.
    static const QString MicrochipUrl;

    explicit WelcomePage(QWidget *parent = nullptr);

    void DoOpenPage(const QString &FileName, bool ReadOnly);
    void DoOpenProj();
    void DoNewProj();
    // Fills the samples from folder + "samples/" and its subfolders.
    void LoadSampleList(const QString &Folder);

    QString FileName;

    // Entry i of each list shows pair i.
    QList<TNamedFile> RecentlyUsed;
    QList<TNamedFile> Samples;

    QListWidget *lbRecentlyUsed = nullptr;
    QListWidget *lbSamples = nullptr;
    QPushButton *lblStartNewProj = nullptr;
    QPushButton *lblOpenProj = nullptr;
    QPushButton *lblOpenSource = nullptr;
    QPushButton *lblTavrinUserManual = nullptr;
    QPushButton *lblTavrin24UserManual = nullptr;
    QLabel *lblForum = nullptr;  // no link: the product has no forum web page
    QPushButton *lblMicrochip = nullptr;
    QPushButton *lbTavrinStudioHelp = nullptr;
    QLabel *lblNoRecent = nullptr;
    QLabel *lblNoSamples = nullptr;

signals:
    void On_OpenPage(const QString &FileName, bool AsReadOnly);
    void On_OpenProj();
    void On_NewProj();

public slots:
    void lbRecentlyUsedDblClick();
    void lbSamplesDblClick();
    void lblStartNewProjClick();
    void lblOpenProjClick();
    void lblOpenSourceClick();
    void lblTavrinUserManualClick();
    void lblTavrin24UserManualClick();
    void lblMicrochipClick();
    void lbTavrinStudioHelpClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void OpenManual(const QString &Path);
};
