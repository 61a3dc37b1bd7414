/*
 * Runs the interrupt handler wizard as a modal dialog. Setup first supplies the compiler folder
 * and the page source. Then, for the active page's device, FormShow checks support, and
 * LoadInterruptNames fills the editable name box from the device's description file. btnOKClick
 * builds the skeleton from the chosen name, the context mode and the skip-over box, and sends it
 * to the clipboard, the page, or both. fNamesLoaded together with a non-blank name decides whether
 * OK is enabled. The dialog's font is fitted to the screen once, on its first show.
 */
#include "wizards/InterruptWizard.h"

#include "wizards/InterruptNames.h"
#include "Prompter.h"
#include "ToolPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The single entry shown when no names could be read. It is non-blank, so fNamesLoaded alone keeps
// OK disabled while it is shown.
const QString Unavailable = QStringLiteral("<Unavailable>");

QLabel *note(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}
}  // namespace

InterruptWizard::InterruptWizard(QWidget *parent) : QDialog(parent)
{
    setObjectName("fmInterruptWizard");
    setWindowTitle("Interrupt Wizard");
    // Keeps the wizard above the main window while the user works in it.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    cmbInterruptName = new QComboBox;
    cmbInterruptName->setObjectName("cmbInterruptName");
    cmbInterruptName->setEditable(true);
    // Typed text is never added to the list; chosenName takes it as it stands.
    cmbInterruptName->setInsertPolicy(QComboBox::NoInsert);
    cmbContextMode = new QComboBox;
    cmbContextMode->setObjectName("cmbContextMode");
    cmbContextMode->addItems({"Auto", "Manual"});
    chkIncSkipCode = new QCheckBox("Include skip-over code");
    chkIncSkipCode->setObjectName("chkIncSkipCode");
    chkIncSkipCode->setChecked(true);
    chkCopyToIDE = new QCheckBox("Copy to IDE at current cursor");
    chkCopyToIDE->setObjectName("chkCopyToIDE");
    chkCopyToClipboard = new QCheckBox("Copy to Clipboard");
    chkCopyToClipboard->setObjectName("chkCopyToClipboard");
    btnOK = new QPushButton("OK");
    btnOK->setObjectName("btnOK");
    // OK stays disabled until updateOK finds loaded names and a non-blank name.
    btnOK->setEnabled(false);
    btnCancel = new QPushButton("Cancel");
    btnCancel->setObjectName("btnCancel");

    auto *form = new QFormLayout;
    form->addRow("Interrupt Name", cmbInterruptName);
    form->addRow(QString(), note("Choose the interrupt that will trigger ISR"));
    form->addRow("Context Save", cmbContextMode);
    form->addRow(QString(), note("Choose if the compiler (Auto) or ISR (Manual) handles Context Save and Restore "));
    form->addRow(QString(), chkIncSkipCode);
    form->addRow(QString(), note("Choose if the compiler should add code to skip over the ISR "));
    form->addRow(QString(), chkCopyToIDE);
    form->addRow(QString(), chkCopyToClipboard);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &InterruptWizard::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &InterruptWizard::btnCancelClick);
    // Choosing an entry changes the edit text too, so this one connection covers both typing and
    // choosing.
    connect(cmbInterruptName, &QComboBox::editTextChanged, this, &InterruptWizard::updateOK);
}

void InterruptWizard::setVisible(bool visible)
{
    // The font follows the screen's resolution; set at start-up, it loaded a font for a wizard
    // nobody had opened.
    if (visible && !fFontSet) {
        fFontSet = true;
        if (const QScreen *s = screen()) {
            QFont f = font();
            // The logical resolution is rounded to whole dots per inch first; for example 120 dpi
            // gives 11 points.
            f.setPointSize(InterruptNames::FontSizeFor(qRound(s->logicalDotsPerInch())));
            setFont(f);
        }
    }
    // The font is set before the base call, so the first show already uses it.
    QDialog::setVisible(visible);
}

void InterruptWizard::Setup(const QString &compilerFolder, ToolPageSource *pages)
{
    fCompilerFolder = compilerFolder;
    fPages = pages;
}

void InterruptWizard::ExecuteForActivePage()
{
    // Without a page source or an active page the wizard does not open at all.
    ToolPage *page = fPages ? fPages->ActiveToolPage() : nullptr;
    if (!page)
        return;
    DeviceName = page->Device();
    Execute();
}

int InterruptWizard::Execute()
{
    // An unsupported device has already had its message, so it returns Rejected without ever
    // running the modal loop.
    if (!FormShow())
        return Rejected;
    return exec();
}

bool InterruptWizard::FormShow()
{
    setWindowTitle("Interrupt Wizard - " + DeviceName);
    cmbInterruptName->clear();
    chkCopyToIDE->setEnabled(true);
    chkCopyToClipboard->setEnabled(true);
    // Reset before the support check, so for an unsupported device the updateOK below leaves OK
    // disabled.
    fNamesLoaded = false;
    if (!InterruptNames::Supported(DeviceName)) {
        showMessage(InterruptNames::NotSupportedMessage(DeviceName), this);
        updateOK();
        close();
        return false;
    }
    LoadInterruptNames();
    return true;
}

void InterruptWizard::LoadInterruptNames()
{
    // The path is recorded even when loading fails, so PPIFileName still reports where the file
    // was looked for.
    fPPIFileName = InterruptNames::PathFor(fCompilerFolder, DeviceName);
    const DeviceInterrupts loaded = InterruptNames::Load(fCompilerFolder, DeviceName);
    // Blocks editTextChanged while the list is rebuilt, so updateOK runs once at the end, after
    // fNamesLoaded has been set.
    const QSignalBlocker block(cmbInterruptName);
    cmbInterruptName->clear();
    if (!loaded.Message.isEmpty()) {
        showMessage(loaded.Message, this);
        cmbInterruptName->addItem(Unavailable);
        // With no names, both copy targets are disabled until the next FormShow enables them
        // again.
        chkCopyToIDE->setEnabled(false);
        chkCopyToClipboard->setEnabled(false);
        fNamesLoaded = false;
    } else {
        cmbInterruptName->addItems(loaded.Names);
        fNamesLoaded = true;
    }
    // Chooses the first name. A section found but empty leaves the list empty, index -1 and the
    // text blank, so OK stays off.
    cmbInterruptName->setCurrentIndex(cmbInterruptName->count() > 0 ? 0 : -1);
    updateOK();
}

QString InterruptWizard::chosenName() const
{
    // A chosen entry is taken whole; a name typed into the box is taken without its blanks.
    const QString text = cmbInterruptName->currentText();
    const int index = cmbInterruptName->currentIndex();
    // For example, typed "  T1 " that matches no entry becomes "T1", while an entry's text is kept
    // exactly as the file gave it.
    if (index >= 0 && text == cmbInterruptName->itemText(index))
        return text;
    return text.trimmed();
}

void InterruptWizard::updateOK()
{
    // An empty section leaves nothing to write a routine for.
    btnOK->setEnabled(fNamesLoaded && !chosenName().trimmed().isEmpty());
}

void InterruptWizard::btnOKClick()
{
    // The guard repeats updateOK's rule for callers that reach this method without the button.
    if (!btnOK->isEnabled())
        return;
    // Index 1 of the context box is "Manual", which adds ", Unhandled".
    const QStringList lines = InterruptNames::Skeleton(chosenName(), cmbContextMode->currentIndex() == 1,
                                                       chkIncSkipCode->isChecked());
    if (chkCopyToClipboard->isChecked())
        QApplication::clipboard()->setText(lines.join("\r\n") + "\r\n");
    // The page's refusal is checked before the question, so the user is only asked when the text
    // can be taken; writablePage can still give no page afterwards.
    if (chkCopyToIDE->isChecked() && !ToolPages::refusesText(fPages, this) &&
        askQuestion("Ensure cursor is correctly placed", mbOK | mbCancel, this) == mbOK) {
        if (ToolPage *page = ToolPages::writablePage(fPages, this))
            page->InsertLinesAboveCursorLine(lines + QStringList{QString()});
    }
}

void InterruptWizard::btnCancelClick()
{
    // OK itself never closes the dialog; this and the window's own close button do.
    close();
}
