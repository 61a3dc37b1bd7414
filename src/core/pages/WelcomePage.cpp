#include "pages/WelcomePage.h"

#include "language/CompilerInstallation.h"
#include "FlowLayout.h"
#include "HelpSystem.h"
#include "IDEIcons.h"
#include "Prompter.h"
#include "settings/Settings.h"
#include "pages/WelcomeLook.h"
#include "WinPaths.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

const QString WelcomePage::MicrochipUrl = QStringLiteral("https://www.microchip.com/");

namespace {

constexpr int SampleColumns = 4;

QFrame *card(const QString &name, const QString &caption, QWidget *parent, QVBoxLayout **body)
{
    auto *frame = new WelcomeCard(parent);
    frame->setObjectName(name);
    frame->setContentsMargins(1, 1, 1, 1);  // its border
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    auto *title = new QLabel(caption, frame);
    WelcomeLook::setLabelLook(title, WelcomeLook::Ink, 11, QFont::DemiBold);
    layout->addWidget(title);
    layout->addSpacing(4);
    *body = layout;
    return frame;
}

QPushButton *link(const char *name, const QString &text, const QStringList &icon, QWidget *parent)
{
    auto *b = new WelcomeLink(ideIcon(icon), text, parent);
    b->setObjectName(name);
    b->setIconSize(QSize(20, 20));
    return b;
}

// An entry that looks like its neighbouring links, icon and all, but leads nowhere: the text is
// the label named `name`.
QLabel *unlinked(const char *name, const QString &text, const QStringList &icon, QWidget *parent,
                 QVBoxLayout *into)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    // As a flat link button lays out its icon and text.
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(4);
    auto *picture = new QLabel(row);
    picture->setPixmap(ideIcon(icon).pixmap(QSize(20, 20)));
    auto *label = new QLabel(text, row);
    label->setObjectName(name);
    WelcomeLook::setLabelLook(label, WelcomeLook::Ink);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(picture);
    layout->addWidget(label, 1);
    into->addWidget(row);
    return label;
}

QLabel *hint(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    WelcomeLook::setLabelLook(l, WelcomeLook::HintInk, 0, QFont::Normal, true);
    l->setWordWrap(true);
    return l;
}

// The samples list lays its entries out in four columns whatever its width.
class ColumnList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QListWidget::resizeEvent(event);
        // Room for a scroll bar is kept, so the fourth column does not wrap when one appears.
        const int room = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
        const int width = std::max(40, room / SampleColumns);
        setGridSize(QSize(width, fontMetrics().height() + 14));
    }
};

}  // namespace

WelcomePage::WelcomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmWelcome");
    WelcomeLook::setPageBackground(this);
    // The page scrolls rather than holding the main window wider than a small screen.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName("sbPage");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *host = new QWidget;
    host->setObjectName("pnlContent");
    WelcomeLook::setPageBackground(host);
    scroll->setWidget(host);

    // Top panel: the heading and the four groups.
    auto *welcomeTo = new QLabel("Welcome to", host);
    welcomeTo->setObjectName("lblWelcomeTo");
    WelcomeLook::setLabelLook(welcomeTo, WelcomeLook::Muted, 13);
    auto *title = new QLabel("Tavrin Studio", host);
    title->setObjectName("lblTitle");
    WelcomeLook::setLabelLook(title, WelcomeLook::Title, 26, QFont::DemiBold);
    auto *tagline = new QLabel("BASIC for PIC\u00ae microcontrollers", host);
    tagline->setObjectName("lblTagline");
    WelcomeLook::setLabelLook(tagline, WelcomeLook::Muted);

    QVBoxLayout *projects, *recent, *docs, *support;
    QFrame *projectsCard = card("pnlProjects", "Projects", host, &projects);
    lblStartNewProj = link("lblStartNewProj", "Start a New Project", {"folder-new", "document-new"}, projectsCard);
    lblOpenProj = link("lblOpenProj", "Open Existing Project", {"folder-open", "document-open"}, projectsCard);
    lblOpenSource = link("lblOpenSource", "Open Existing Source", {"text-x-generic", "document-open"}, projectsCard);
    for (QWidget *w : {lblStartNewProj, lblOpenProj, lblOpenSource})
        projects->addWidget(w);
    projects->addStretch();

    QFrame *recentCard = card("pnlRecent", "Recent Files", host, &recent);
    lbRecentlyUsed = new QListWidget(recentCard);
    lbRecentlyUsed->setObjectName("lbRecentlyUsed");
    WelcomeLook::setListLook(lbRecentlyUsed);
    lbRecentlyUsed->setCursor(Qt::PointingHandCursor);
    lbRecentlyUsed->setIconSize(QSize(16, 16));
    // Room for the whole list (four files, at most eight), so the groups stay compact.
    lbRecentlyUsed->setFixedHeight(4 * (lbRecentlyUsed->fontMetrics().height() + 8) + 4);
    lblNoRecent = hint("lblNoRecent", "Files you open will be listed here.", recentCard);
    recent->addWidget(lbRecentlyUsed, 1);
    recent->addWidget(lblNoRecent);
    // Holds the hint under the heading while the list is hidden; the list outstretches it.
    recent->addStretch();

    QFrame *docsCard = card("pnlDocumentation", "Documentation", host, &docs);
    lblTavrinUserManual = link("lblTavrinUserManual", "Tavrin User Manual", {"application-pdf", "x-office-document"}, docsCard);
    lblTavrin24UserManual = link("lblTavrin24UserManual", "Tavrin24 User Manual", {"application-pdf", "x-office-document"}, docsCard);
    docs->addWidget(lblTavrinUserManual);
    docs->addWidget(lblTavrin24UserManual);
    docs->addStretch();

    QFrame *supportCard = card("pnlSupport", "Support", host, &support);
    // The product has no forum web page: its entry is a label, not a link.
    lblForum = unlinked("lblForum", "Tavrin Forum", {"system-users", "internet-group-chat"}, supportCard, support);
    lblMicrochip = link("lblMicrochip", "Microchip", {"applications-internet", "web-browser"}, supportCard);
    lbTavrinStudioHelp = link("lbTavrinStudioHelp", "Tavrin Studio Help", {"help-browser", "help-contents"}, supportCard);
    lblMicrochip->setToolTip(MicrochipUrl);
    support->addWidget(lblMicrochip);
    support->addWidget(lbTavrinStudioHelp);
    support->addStretch();

    // The four groups side by side where the page is wide enough, else on as many rows as they need.
    auto *groups = new FlowLayout;
    groups->setSpacing(14);
    groups->setFillRows(true);
    for (QWidget *group : {projectsCard, recentCard, docsCard, supportCard})
        groups->addWidget(group);

    // Samples panel, filling the rest.
    QVBoxLayout *samples;
    QFrame *samplesCard = card("pnlSamples", "Samples", host, &samples);
    lbSamples = new ColumnList(samplesCard);
    lbSamples->setObjectName("lbSamples");
    WelcomeLook::setListLook(lbSamples);
    lbSamples->setViewMode(QListView::ListMode);
    lbSamples->setFlow(QListView::LeftToRight);
    lbSamples->setWrapping(true);
    lbSamples->setResizeMode(QListView::Adjust);
    // The hand belongs to the list alone, so it cannot stay behind when the pointer leaves.
    lbSamples->viewport()->setCursor(Qt::PointingHandCursor);
    lblNoSamples = hint("lblNoSamples", QString(), samplesCard);
    samples->addWidget(lbSamples, 1);
    samples->addWidget(lblNoSamples);
    // Holds the hint under the heading while the list is hidden; the list outstretches it.
    samples->addStretch();

    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(0);
    layout->addWidget(welcomeTo);
    layout->addWidget(title);
    layout->addWidget(tagline);
    layout->addSpacing(18);
    layout->addLayout(groups);
    layout->addSpacing(14);
    layout->addWidget(samplesCard, 1);

    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(scroll);
    setFocusProxy(scroll);  // the page's keys scroll it

    connect(lbRecentlyUsed, &QListWidget::itemActivated, this, &WelcomePage::lbRecentlyUsedDblClick);
    connect(lbSamples, &QListWidget::itemActivated, this, &WelcomePage::lbSamplesDblClick);
    connect(lblStartNewProj, &QPushButton::clicked, this, &WelcomePage::lblStartNewProjClick);
    connect(lblOpenProj, &QPushButton::clicked, this, &WelcomePage::lblOpenProjClick);
    connect(lblOpenSource, &QPushButton::clicked, this, &WelcomePage::lblOpenSourceClick);
    connect(lblTavrinUserManual, &QPushButton::clicked, this, &WelcomePage::lblTavrinUserManualClick);
    connect(lblTavrin24UserManual, &QPushButton::clicked, this, &WelcomePage::lblTavrin24UserManualClick);
    connect(lblMicrochip, &QPushButton::clicked, this, &WelcomePage::lblMicrochipClick);
    connect(lbTavrinStudioHelp, &QPushButton::clicked, this, &WelcomePage::lbTavrinStudioHelpClick);
    FormCreate();
}

void WelcomePage::FormCreate()
{
    FileName = "Welcome";
}

void WelcomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void WelcomePage::FormShow()
{
    RecentlyUsed.clear();
    lbRecentlyUsed->clear();
    QStringList pairs;
    if (IDESettings)
        IDESettings->GetRecentlyUsedList(pairs);
    RecentlyUsed = WelcomeLists::recentFiles(pairs);
    for (const TNamedFile &file : RecentlyUsed) {
        auto *item = new QListWidgetItem(file.first, lbRecentlyUsed);
        item->setToolTip(file.second);
        item->setIcon(ideIcon({"text-x-generic"}));
    }
    lbRecentlyUsed->setVisible(!RecentlyUsed.isEmpty());
    lblNoRecent->setVisible(RecentlyUsed.isEmpty());

    LoadSampleList(WinPaths::userQMXFolder());
}

void WelcomePage::LoadSampleList(const QString &Folder)
{
    Samples = WelcomeLists::sampleFiles(Folder);
    lbSamples->clear();
    for (const TNamedFile &sample : Samples) {
        auto *item = new QListWidgetItem(QFileInfo(sample.first).completeBaseName(), lbSamples);
        item->setToolTip(sample.second);
    }
    lbSamples->setVisible(!Samples.isEmpty());
    lblNoSamples->setVisible(Samples.isEmpty());
    lblNoSamples->setText("No sample programs were found in " +
                          WinPaths::includeTrailingDelimiter(Folder) + "samples.");
}

void WelcomePage::DoOpenPage(const QString &FileName, bool ReadOnly)
{
    emit On_OpenPage(FileName, ReadOnly);
}

void WelcomePage::DoOpenProj()
{
    emit On_OpenProj();
}

void WelcomePage::DoNewProj()
{
    emit On_NewProj();
}

void WelcomePage::lbRecentlyUsedDblClick()
{
    const int i = lbRecentlyUsed->currentRow();
    if (i >= 0 && i < RecentlyUsed.size())
        DoOpenPage(RecentlyUsed[i].second, false);
}

void WelcomePage::lbSamplesDblClick()
{
    const int i = lbSamples->currentRow();
    if (i >= 0 && i < Samples.size())
        DoOpenPage(Samples[i].second, true);
}

void WelcomePage::lblStartNewProjClick()
{
    DoNewProj();
}

void WelcomePage::lblOpenProjClick()
{
    DoOpenProj();
}

void WelcomePage::lblOpenSourceClick()
{
    // The link offers what it says: a source file chosen here opens writable.
    const QString folder = IDESettings ? IDESettings->Preferences().DefSourcePath : QString();
    const QString file = Prompter::instance().openFileName(
        "Open Existing Source", folder, "Basic Files (.bas)|*.bas|Includes (.inc)|*.inc|Any File|*.*");
    if (!file.isEmpty())
        DoOpenPage(file, false);
}

void WelcomePage::OpenManual(const QString &Path)
{
    // A missing manual makes its link do nothing; the Help menu's commands are the ones that say so.
    if (QFileInfo(Path).isFile())
        DoOpenPage(Path, true);
}

void WelcomePage::lblTavrinUserManualClick()
{
    if (IDESettings)
        OpenManual(CompilerInstallation::compilerManual(IDESettings->Preferences().CompilerPath));
}

void WelcomePage::lblTavrin24UserManualClick()
{
    if (IDESettings)
        OpenManual(CompilerInstallation::compiler24Manual(IDESettings->Preferences().CompilerPath));
}

void WelcomePage::lblMicrochipClick()
{
    HelpSystem::openWebPage(MicrochipUrl);
}

void WelcomePage::lbTavrinStudioHelpClick()
{
    HelpSystem::showHelp(HelpContext::Contents);
}
