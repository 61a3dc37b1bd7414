#pragma once
// The project setup dialog: a two-step wizard that starts a project from a new or an existing
// main source, and the details dialog of Edit Project. The project manager sets the mode, shows
// it modally and reads the controls and FilePathName after an OK.
#include "CoreTypes.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class PageHost;

class ProjectSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProjectSetupDialog(QWidget *parent = nullptr);  // FormCreate
    // The pages an existing main source opens in, and the window the dialog centres on.
    void SetPageHost(PageHost *Pages) { fPages = Pages; }

    tProjSetupMode SetUpMode = smNew;
    QString FilePathName;  // full path of the project's main source

    // First step.
    QWidget *pnlNewProj;
    QLabel *htmlNewProj;
    QRadioButton *rbNewProj, *rbExisting;
    QLabel *lblProjDir;
    QLineEdit *edProjDir;
    QPushButton *btnBrowse;
    // Details.
    QWidget *pnlProjDetails;
    QLineEdit *edProjName;
    QSpinBox *spedClockSpeed;
    QComboBox *cmbSeries, *cmbTargetDevice;
    QLabel *htmlProjDetails;
    // Bottom bar.
    QPushButton *btnOK, *btnCancel;

    // The device description files' compiler folder, taken once at creation.
    QString PPIPath;

    // Refills the device box for the selected series and selects its first entry. Until the
    // first refill, or the first showing, the box is empty: the folder is not read at start-up.
    void cmbSeriesChange();

    void rbNewProjClick();
    void rbExistingClick();
    void edProjNameChange();
    void btnBrowseClick();
    void btnOKClick();

    static QString NewSourceText();
    static QString ExistingSourceText();

protected:
    void showEvent(QShowEvent *event) override;  // FormShow
    // The wizard's steps differ in size: each is centred on the window.
    void resizeEvent(QResizeEvent *event) override;

private:
    PageHost *fPages = nullptr;
    void FormShow();
    void CentreOnWindow();
    void ShowStepControls();  // the controls of the step the mode starts at
    bool FolderUsable() const;
    bool NewNameUsable() const;
    void UpdateNextEnabled();
    void FitFolderBox();
    void ListDevices(int series);
    bool fDevicesListed = false;
};
