#include "project/ProjectSetupDialog.h"

#include "language/CodeAnalyser.h"
#include "editor/EditorPage.h"
#include "PPIFile.h"
#include "project/ProjectSetupRules.h"
#include "Prompter.h"
#include "PageHost.h"
#include "settings/Settings.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString heading(const QString &text)
{
    return "<span style=\"font-size:12pt\"><b>" + text + "</b></span><br><br>";
}

QString defSourcePath()
{
    return IDESettings ? IDESettings->Preferences().DefSourcePath : QString();
}

template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace

QString ProjectSetupDialog::NewSourceText()
{
    return heading("Project Details") +
           "Enter the project name, this will be the name of your main program <br><br>"
           "Choose a device and Xtal speed, you can narrow choice by choosing series";
}

QString ProjectSetupDialog::ExistingSourceText()
{
    return heading("Project Details") +
           "These Details have been extracted from the existing program file.<br><br>"
           " You cannot change project name but you can change Device within the series and speed.";
}

ProjectSetupDialog::ProjectSetupDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("fmProjSetup");
    setWindowTitle("Project Setup");
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    pnlNewProj = named(new QWidget(this), "pnlNewProj");
    htmlNewProj = named(new QLabel(pnlNewProj), "htmlNewProj");
    htmlNewProj->setWordWrap(true);
    htmlNewProj->setText(heading("Starting a New Project") +
                         "You can either start a new project based on an existing program file or with a new program "
                         "file.<br><br>"
                         "If using an existing program file the project name will use the name of the existing file."
                         "<br><br>Choose the appropriate option.");
    rbNewProj = named(new QRadioButton("New", pnlNewProj), "rbNewProj");
    rbExisting = named(new QRadioButton("Existing", pnlNewProj), "rbExisting");
    lblProjDir = named(new QLabel("Choose a directory in which to start your project", pnlNewProj), "lblProjDir");
    edProjDir = named(new QLineEdit(pnlNewProj), "edProjDir");
    btnBrowse = named(new QPushButton("Browse", pnlNewProj), "btnBrowse");
    auto *newLayout = new QVBoxLayout(pnlNewProj);
    newLayout->addWidget(htmlNewProj);
    auto *radios = new QHBoxLayout;
    radios->addWidget(rbNewProj);
    radios->addWidget(rbExisting);
    radios->addStretch();
    newLayout->addLayout(radios);
    newLayout->addWidget(lblProjDir);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(edProjDir, 1);
    folderRow->addWidget(btnBrowse);
    newLayout->addLayout(folderRow);
    newLayout->addStretch();

    pnlProjDetails = named(new QWidget(this), "pnlProjDetails");
    edProjName = named(new QLineEdit(pnlProjDetails), "edProjName");
    spedClockSpeed = named(new QSpinBox(pnlProjDetails), "spedClockSpeed");
    spedClockSpeed->setRange(3, 1000);
    cmbSeries = named(new QComboBox(pnlProjDetails), "cmbSeries");
    cmbTargetDevice = named(new QComboBox(pnlProjDetails), "cmbTargetDevice");
    cmbTargetDevice->setEditable(true);
    cmbTargetDevice->setInsertPolicy(QComboBox::NoInsert);
    htmlProjDetails = named(new QLabel(pnlProjDetails), "htmlProjDetails");
    htmlProjDetails->setWordWrap(true);
    auto *details = new QFormLayout(pnlProjDetails);
    details->addRow(htmlProjDetails);
    details->addRow("Project Name", edProjName);
    details->addRow("Xtal Speed", spedClockSpeed);
    details->addRow("Series", cmbSeries);
    details->addRow("Device", cmbTargetDevice);

    btnOK = named(new QPushButton("OK", this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = named(new QPushButton("Cancel", this), "btnCancel");
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlNewProj, 1);
    layout->addWidget(pnlProjDetails, 1);
    layout->addLayout(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(rbNewProj, &QRadioButton::clicked, this, &ProjectSetupDialog::rbNewProjClick);
    connect(rbExisting, &QRadioButton::clicked, this, &ProjectSetupDialog::rbExistingClick);
    connect(edProjName, &QLineEdit::textChanged, this, &ProjectSetupDialog::edProjNameChange);
    connect(edProjDir, &QLineEdit::textChanged, this, &ProjectSetupDialog::UpdateNextEnabled);
    connect(edProjDir, &QLineEdit::textChanged, this, &ProjectSetupDialog::FitFolderBox);
    connect(btnBrowse, &QPushButton::clicked, this, &ProjectSetupDialog::btnBrowseClick);
    connect(btnOK, &QPushButton::clicked, this, &ProjectSetupDialog::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only a choice of the user refills the list; code that selects a series calls it itself.
    connect(cmbSeries, &QComboBox::activated, this, &ProjectSetupDialog::cmbSeriesChange);

    PPIPath = IDESettings ? IDESettings->Preferences().CompilerPath : QString();
    htmlProjDetails->setText(NewSourceText());
    cmbSeries->addItems(ProjectSetupRules::SeriesItems());
    cmbSeries->setCurrentIndex(0);
    spedClockSpeed->setValue(3);
    pnlProjDetails->hide();
}

void ProjectSetupDialog::cmbSeriesChange()
{
    ListDevices(cmbSeries->currentIndex());
}

void ProjectSetupDialog::ListDevices(int series)
{
    fDevicesListed = true;
    cmbTargetDevice->clear();
    cmbTargetDevice->addItems(ProjectSetupRules::DevicesOfSeries(PPIFile::deviceNames(PPIPath), series));
    cmbTargetDevice->setCurrentIndex(cmbTargetDevice->count() > 0 ? 0 : -1);
}

// Each step has a size of its own: the dialog is centred on the window again whenever its size
// changes. The centre is never taken from where the window system last reported the dialog:
// after a change of size it reports places and sizes the dialog has already left, and a centre
// taken from them moved the dialog off the window's centre step by step.
void ProjectSetupDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isVisible())
        CentreOnWindow();
}

void ProjectSetupDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void ProjectSetupDialog::FormShow()
{
    // Every device, as the dialog lists them for no series, read when it is first needed.
    if (!fDevicesListed)
        ListDevices(0);
    ShowStepControls();
    // Centred with the size of the step it shows, not the size the last showing left.
    layout()->activate();
    CentreOnWindow();
}

void ProjectSetupDialog::CentreOnWindow()
{
    if (QWidget *window = fPages ? fPages->VisibleWindow() : nullptr)
        centreOn(this, window);
}

void ProjectSetupDialog::ShowStepControls()
{
    if (SetUpMode == smEdit) {
        pnlNewProj->hide();
        pnlProjDetails->show();
        btnOK->setText("OK");
        btnOK->setEnabled(true);
        return;
    }
    pnlProjDetails->hide();
    pnlNewProj->show();
    btnOK->setText("Next");
    btnOK->setEnabled(false);
    for (QRadioButton *radio : {rbNewProj, rbExisting}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    edProjDir->hide();
    btnBrowse->hide();
    lblProjDir->hide();
}

// A new main source needs a folder that exists: an empty box would put it at the root.
bool ProjectSetupDialog::FolderUsable() const
{
    return !edProjDir->text().isEmpty() && QFileInfo(edProjDir->text()).isDir();
}

void ProjectSetupDialog::UpdateNextEnabled()
{
    if (SetUpMode == smNew && rbNewProj->isChecked())
        btnOK->setEnabled(FolderUsable());
}

// The folder box is as wide as its path, up to two thirds of the screen, and names the whole
// path in its tooltip; the dialog, of fixed size, grows with it.
void ProjectSetupDialog::FitFolderBox()
{
    const QString folder = edProjDir->text();
    edProjDir->setToolTip(folder);
    const QFontMetrics metrics = edProjDir->fontMetrics();
    // The frame and margins around the seventeen letters the box is made for, and room for the cursor.
    const int frame = edProjDir->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) + 2;
    const int room = screen() ? screen()->availableGeometry().width() * 2 / 3 : 640;
    edProjDir->setMinimumWidth(std::min(metrics.horizontalAdvance(folder) + frame, room));
}

void ProjectSetupDialog::rbNewProjClick()
{
    SetUpMode = smNew;
    edProjName->clear();
    cmbSeries->setCurrentIndex(0);
    cmbSeriesChange();  // a filter left by an earlier run must not stay under "All"
    spedClockSpeed->setValue(0);
    htmlProjDetails->setText(NewSourceText());
    edProjDir->show();
    btnBrowse->show();
    lblProjDir->show();
    edProjDir->setText(defSourcePath());
    btnOK->setEnabled(FolderUsable());
}

void ProjectSetupDialog::rbExistingClick()
{
    SetUpMode = smNewExisting;
    btnOK->setEnabled(true);
    htmlProjDetails->setText(ExistingSourceText());
    edProjDir->hide();
    btnBrowse->hide();
    lblProjDir->hide();
}

// A new main source must not take the place of a file already there.
bool ProjectSetupDialog::NewNameUsable() const
{
    return IsValidFileName(edProjName->text()) &&
           !QFileInfo::exists(ProjectSetupRules::MainSource(edProjDir->text(), edProjName->text()).FilePathName);
}

void ProjectSetupDialog::edProjNameChange()
{
    if (SetUpMode == smNewNew)
        btnOK->setEnabled(NewNameUsable());
    else
        btnOK->setEnabled(IsValidFileName(edProjName->text()));
}

void ProjectSetupDialog::btnBrowseClick()
{
    const QString folder = Prompter::instance().folderName(QString(), edProjDir->text());
    if (!folder.isEmpty())
        edProjDir->setText(folder);
}

void ProjectSetupDialog::btnOKClick()
{
    btnOK->setEnabled(false);
    switch (SetUpMode) {
    case smNew:
        edProjName->setEnabled(true);
        pnlNewProj->hide();
        pnlProjDetails->show();
        edProjName->setFocus();
        SetUpMode = smNewNew;
        edProjNameChange();  // a name kept from before may already be valid
        break;
    case smNewNew: {
        if (!NewNameUsable())
            break;
        const ProjectSetupRules::MainSourceLocation source =
            ProjectSetupRules::MainSource(edProjDir->text(), edProjName->text());
        FilePathName = source.FilePathName;
        edProjName->setText(source.ProjectName);
        btnOK->setEnabled(true);
        btnOK->setFocus();
        btnOK->setDefault(true);
        accept();
        break;
    }
    case smNewExisting: {
        edProjName->setEnabled(false);
        btnOK->setEnabled(true);
        const QString file = Prompter::instance().openFileName(
            "Open an Existing Source as the Main file for the project", defSourcePath(), "Basic Files (.bas)|*.bas");
        if (file.isEmpty() || !fPages)
            break;
        fPages->OpenPage(file, false, hlTavrin, true);
        // Only an editor page showing that very file can be the main source.
        int index = -1;
        EditorPage *page = fPages->ActivePage();
        if (!fPages->PageIsOpen(file, index) || !page || fPages->PageForm(index) != page)
            break;
        FilePathName = file;
        page->UpdatePageInfo(file);
        const PageRecord info = page->GetPageInfo();
        edProjName->setText(info.DisplayName);
        cmbTargetDevice->setCurrentIndex(cmbTargetDevice->findText(info.Device, Qt::MatchExactly));
        spedClockSpeed->setValue(info.Osc);
        accept();
        break;
    }
    case smEdit:
        // The manager takes what the controls hold: a usable name and a device.
        btnOK->setEnabled(IsValidFileName(edProjName->text()));
        if (btnOK->isEnabled() && !cmbTargetDevice->currentText().isEmpty())
            accept();
        break;
    }
    btnOK->setText("OK");
}
