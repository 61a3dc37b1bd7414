#pragma once
// The interrupt handler wizard: writes the skeleton of an interrupt service routine for one of
// the interrupts a 16-bit device's description file names.
#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class ToolPageSource;

class InterruptWizard : public QDialog {
    Q_OBJECT
public:
    explicit InterruptWizard(QWidget *parent = nullptr);

    // Called once after creation by the main window.
    void Setup(const QString &compilerFolder, ToolPageSource *pages);

    // The device of the active editor page, set before the wizard is shown.
    QString DeviceName;

    // Takes the device of the active editor page and runs the wizard modally.
    void ExecuteForActivePage();
    // Runs the wizard modally for DeviceName; a device it does not serve gets a message and
    // no dialog.
    int Execute();

    // Rebuilds the caption and the name list for DeviceName; false (after the message) when
    // the device is not one the wizard serves, and the wizard must close.
    bool FormShow();
    void LoadInterruptNames();
    void btnOKClick();
    void btnCancelClick();

    QString PPIFileName() const { return fPPIFileName; }

    void setVisible(bool visible) override;

private:
    QString chosenName() const;
    void updateOK();

    ToolPageSource *fPages = nullptr;
    QString fCompilerFolder;
    QString fPPIFileName;
    bool fNamesLoaded = false;
    bool fFontSet = false;  // the font for the screen is set when the wizard is first shown

    QComboBox *cmbInterruptName, *cmbContextMode;
    QCheckBox *chkIncSkipCode, *chkCopyToIDE, *chkCopyToClipboard;
    QPushButton *btnOK, *btnCancel;
};
