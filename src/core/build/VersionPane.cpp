#include "build/VersionPane.h"

#include "build/BuildHost.h"
#include "FlowLayout.h"
#include "HelpSystem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <limits>

VersionNumbers VersionInfo;
VersionPane *fmVersion = nullptr;

namespace {

// A version number box as wide as the number it shows, four digits at least. Its range is the
// whole of a 32-bit number, whose widest text would make each box wider than a side pane.
class NumberBox : public QSpinBox {
public:
    explicit NumberBox(QWidget *parent) : QSpinBox(parent)
    {
        // Build numbers grow without bound; the default range would clamp them at 99.
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        connect(this, &QSpinBox::valueChanged, this, [this] { updateGeometry(); });
    }

    QSize sizeHint() const override
    {
        ensurePolished();
        const QFontMetrics metrics = fontMetrics();
        // As the spin box measures its range's texts: a blank and the cursor's room after the digits.
        const int digits = std::max(metrics.horizontalAdvance(textFromValue(value())), metrics.horizontalAdvance("0000"));
        const QSize text(digits + metrics.horizontalAdvance(' ') + 2, lineEdit()->sizeHint().height());
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QSpinBox *numberEdit(const char *name, QWidget *parent)
{
    auto *edit = new NumberBox(parent);
    edit->setObjectName(name);
    edit->setValue(0);
    return edit;
}

// The numbers above the notes. Its height for a width counts every row the numbers wrap onto
// and the least height of the notes, so the scroll area around it scrolls rather than cut rows
// off; the notes take the rest of a taller pane.
class PaneContents : public QWidget {
public:
    PaneContents(QWidget *header, QWidget *notes) : fHeader(header), fNotes(notes)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(header);
        layout->addWidget(notes, 1);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return fHeader->heightForWidth(width) + std::max(0, layout()->spacing()) + fNotes->minimumHeight();
    }

private:
    QWidget *fHeader;
    QWidget *fNotes;
};

}  // namespace

VersionPane::VersionPane(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmVersion");
    auto *header = new QFrame(this);
    header->setObjectName("pnlHeader");
    lblCaption = new QLabel("     Version Information", header);
    lblCaption->setObjectName("lblCaption");
    seMajor = numberEdit("seMajor", header);
    seMinor = numberEdit("seMinor", header);
    seRelease = numberEdit("seRelease", header);
    seBuild = numberEdit("seBuild", header);
    btnApply = new QPushButton("Apply", header);
    btnApply->setObjectName("btnApply");
    btnApply->setEnabled(false);
    memNotes = new QPlainTextEdit(this);
    memNotes->setObjectName("memNotes");
    // Two lines of notes at least; the rest of a low pane goes to the numbers when their row wraps.
    memNotes->setMinimumHeight(2 * memNotes->fontMetrics().lineSpacing());

    // The caption, each number with its label, and Apply wrap onto more rows in a narrow pane.
    auto *row = new FlowLayout(header);
    row->setContentsMargins(6, 4, 6, 4);  // room for the notes when the row wraps in a low pane
    row->addWidget(lblCaption);
    const std::pair<const char *, QSpinBox *> numbers[] = {
        {"Major", seMajor}, {"Minor", seMinor}, {"Release", seRelease}, {"Build", seBuild}};
    for (const auto &[caption, edit] : numbers) {
        auto *labelled = new QWidget(header);
        auto *pair = new QHBoxLayout(labelled);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->addWidget(new QLabel(caption, labelled));
        edit->setParent(labelled);
        pair->addWidget(edit);
        row->addWidget(labelled);
        connect(edit, &QSpinBox::valueChanged, this, &VersionPane::VersionChanged);
    }
    row->addWidget(btnApply);

    // A low pane (a netbook's bottom dock) scrolls to the rows the numbers wrap onto.
    auto *scroller = new QScrollArea(this);
    scroller->setObjectName("sbVersion");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(new PaneContents(header, memNotes));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);

    connect(memNotes, &QPlainTextEdit::textChanged, this, &VersionPane::VersionChanged);
    connect(btnApply, &QPushButton::clicked, this, &VersionPane::btnApplyClick);
}

VersionNumbers VersionPane::shownVersion() const
{
    return {seMajor->value(), seMinor->value(), seRelease->value(), seBuild->value()};
}

void VersionPane::setShown(const VersionNumbers &version, const QString &notes)
{
    const QSignalBlocker b1(seMajor), b2(seMinor), b3(seRelease), b4(seBuild), b5(memNotes);
    seMajor->setValue(version.Major);
    seMinor->setValue(version.Minor);
    seRelease->setValue(version.Release);
    seBuild->setValue(version.Build);
    memNotes->setPlainText(notes);
}

void VersionPane::FormShow()
{
    VersionNumbers version;
    QString notes;
    if (!fHost || !fHost->activeVersion(version, notes)) {
        Clear();
        return;
    }
    setShown(version, notes);
    btnApply->setEnabled(false);
    fFilled = true;
}

void VersionPane::Clear()
{
    setShown({}, {});
    btnApply->setEnabled(false);
    fFilled = false;
}

void VersionPane::VersionChanged()
{
    VersionNumbers unused;
    QString pageNotes;
    if (!fHost || !fHost->activeVersion(unused, pageNotes)) {
        btnApply->setEnabled(false);
        return;
    }
    const VersionNumbers shown = shownVersion();
    btnApply->setEnabled(shown.Major != VersionInfo.Major || shown.Minor != VersionInfo.Minor ||
                         shown.Release != VersionInfo.Release || shown.Build != VersionInfo.Build ||
                         memNotes->toPlainText() != pageNotes);
}

void VersionPane::btnApplyClick()
{
    VersionNumbers unused;
    QString notes;
    if (!fHost || !fHost->activeVersion(unused, notes))
        return;
    VersionInfo = shownVersion();
    fHost->applyVersion(VersionInfo, memNotes->toPlainText());
    btnApply->setEnabled(false);
}

void VersionPane::IncrementBuild()
{
    VersionNumbers unused;
    QString notes;
    if (!fHost || !fHost->activeVersion(unused, notes))
        return;
    if (!fFilled)
        FormShow();
    if (seBuild->value() < seBuild->maximum())
        seBuild->setValue(seBuild->value() + 1);
    VersionInfo.Build = seBuild->value();
    btnApplyClick();
}

void VersionPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool VersionPane::event(QEvent *event)
{
    // F1 anywhere in the pane: the notes and boxes pass the key on to the pane.
    if (HelpSystem::handleHelpKey(event, [this] { emit helpRequested(hcVersionPane); }))
        return true;
    return QWidget::event(event);
}
