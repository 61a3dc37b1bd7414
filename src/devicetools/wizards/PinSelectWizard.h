#pragma once
// The peripheral pin select wizard: connects the input and output peripherals of a 16-bit
// device to its remappable pins and writes one line of BASIC per connection.
#include "wizards/PPSAllocations.h"

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QToolButton;
class ToolPageSource;

// What the wizard takes from the settings when it is set up: later changes reach it on the
// next start.
struct PinSelectWizardPreferences {
    QString CompilerFolder;
    QString FontName;            // the code list's font; empty keeps the default family
    int FontSize = 0;            // 0 keeps the default size
    quint32 PageColour = 0x00FFFFFF;  // the code list's background, as stored (0x00BBGGRR)
    PPSHighlight KeywordMacro;
    PPSHighlight Comment;
};

class PinSelectWizard : public QDialog {
    Q_OBJECT
public:
    explicit PinSelectWizard(QWidget *parent = nullptr);

    // Called once after creation by the main window.
    void Setup(const PinSelectWizardPreferences &prefs, ToolPageSource *pages);

    // The device of the page the wizard works for; one leading "P" is removed when shown.
    QString Device;

    // Takes the device of the active editor page and shows the wizard modally.
    void ExecuteForActivePage();

    // Clears the wizard and reads the device's pin definition file.
    void LoadNewDevice();
    void SetAssignEnable();

    const PPSAllocations &Connections() const { return fModel; }
    QString DefFileName() const { return fDefFileName; }

    // A pin's drawing colour by its state: outputs 0x008080FF, inputs 0x00C08000, free pins
    // the window-text colour.
    QColor IsPinAllocated(int PinNo) const;

    void aTbAssignClick();
    void atbRemoveClick();
    void PastetoIDE1Click();
    void CopytoClipboard1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *makeList(const QString &name);
    QLabel *makeHeader(const QString &text, const QColor &background);
    void fillLists();
    void syncSelection();  // the widgets follow the model's selection
    void afterChange();

    PPSAllocations fModel;
    PPSMarkup fMarkup;
    ToolPageSource *fPages = nullptr;
    QString fQMXPath;
    QString fDefFileName;
    bool fSyncing = false;

    QListWidget *lbOutputPeripherals, *lbPins, *lbInputPeripherals, *hlbCode;
    QToolButton *aTbAssign, *atbRemove, *aTbApply;
    QMenu *puApply, *PopupMenu;
    QAction *PastetoIDE1, *CopytoClipboard1, *puAssign, *puRemove;
};
